#pragma once
// Spy providers for the monetisation tests: they record what the hub and the ad service ask of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Type.h"
#include "game/monetisation/AdProviderBase.h"
#include "game/monetisation/AnalyticsProviderBase.h"

namespace test {

/// One event as a provider received it.
struct ReceivedEvent {
  std::string kind;  // "progression", "design", "resource"
  std::string name;  // progression or design name; the currency for resources
  std::optional<float> value;
  int status = -1;  // progression status or resource flow
  int amount = 0;
  std::string itemType, itemId;
};

class RecordingAnalyticsProvider : public AnalyticsProviderBase {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<RecordingAnalyticsProvider>("RecordingAnalyticsProvider").base<AnalyticsProviderBase>().done();
    return t;
  }

  void Initialize() override { ++initialized; }
  void ProgressionEvent(ProgressionStatus status, const std::string& p) override {
    record("progression", p, std::nullopt).status = static_cast<int>(status);
  }
  void DesignEvent(const std::string& name) override { record("design", name, std::nullopt); }
  void DesignEvent(const std::string& name, float value) override { record("design", name, value); }
  void ResourceEvent(ResourceFlowType flow, int32_t amount, const std::string& currency, const std::string& type,
                     const std::string& id) override {
    ReceivedEvent& e = record("resource", currency, std::nullopt);
    e.status = static_cast<int>(flow);
    e.amount = amount;
    e.itemType = type;
    e.itemId = id;
  }

  /// Design names in order, progression ones as "<status>:<name>".
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.kind == "progression" ? std::to_string(e.status) + ":" + e.name : e.name);
    return out;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& e : events) n += e.name == name;
    return n;
  }
  /// The last event with that name; fails the test when there is none.
  const ReceivedEvent& last(const std::string& name) const {
    for (size_t i = events.size(); i-- > 0;)
      if (events[i].name == name) return events[i];
    ADD_FAILURE() << "no event named " << name;
    static ReceivedEvent none;
    return none;
  }

  int initialized = 0;
  std::vector<ReceivedEvent> events;

 private:
  ReceivedEvent& record(const char* kind, const std::string& name, std::optional<float> value) {
    ReceivedEvent& e = events.emplace_back();
    e.kind = kind;
    e.name = name;
    e.value = value;
    return e;
  }
};

/// An ad provider whose availability the test sets, counting what it is asked.
class ScriptedAdProvider : public AdProviderBase {
 public:
  ENG_REFLECTED() {
    static const eng::TypeInfo& t = eng::describe<ScriptedAdProvider>("ScriptedAdProvider").base<AdProviderBase>().done();
    return t;
  }

  void Init() override { ++inits; }
  void ShowRewarded() override { ++rewardedShows; }
  void ShowInterstitial() override { ++interstitialShows; }
  bool IsRewardedAvailable() override { return rewardedAvailable; }
  bool IsInterstitialAvailable() override {
    ++interstitialQuestions;
    return interstitialAvailable;
  }

  bool rewardedAvailable = true;
  bool interstitialAvailable = true;
  int inits = 0, rewardedShows = 0, interstitialShows = 0, interstitialQuestions = 0;
};

}  // namespace test

/*
 * Translates the game's analytics calls into calls of the service client. Initialize sets up the
 * log and the clock before it opens the client; after that each event method converts its
 * arguments and forwards them at once. Both steps reach the client through client(), so they must
 * agree on which one is in use.
 */
#include "game/monetisation/RemoteAnalyticsProvider.h"

#include "engine/core/Files.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "sdk/analytics/AnalyticsClient.h"

namespace {
using analyticsservice::AnalyticsClient;

// The service numbers its statuses and flows from 1, keeping 0 for "undefined".
analyticsservice::ProgressionStatus serviceStatus(ProgressionStatus status) {
  // There is no default case, so a compiler can warn when a new status is left out; a value
  // outside the enum ends up as Undefined.
  switch (status) {
    case ProgressionStatus::Start: return analyticsservice::ProgressionStatus::Start;
    case ProgressionStatus::Complete: return analyticsservice::ProgressionStatus::Complete;
    case ProgressionStatus::Fail: return analyticsservice::ProgressionStatus::Fail;
  }
  return analyticsservice::ProgressionStatus::Undefined;
}

// Whatever is not Source counts as Sink, so a third flow type would need its own branch here.
analyticsservice::FlowType serviceFlow(ResourceFlowType flow) {
  return flow == ResourceFlowType::Source ? analyticsservice::FlowType::Source : analyticsservice::FlowType::Sink;
}

void toLog(analyticsservice::LogLevel level, const std::string& text) {
  switch (level) {
    case analyticsservice::LogLevel::Info: eng::Log::info(text); break;
    case analyticsservice::LogLevel::Warning: eng::Log::warning(text); break;
    case analyticsservice::LogLevel::Error: eng::Log::error(text); break;
  }
}
}  // namespace

const eng::TypeInfo& RemoteAnalyticsProvider::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<RemoteAnalyticsProvider>("RemoteAnalyticsProvider").base<AnalyticsProviderBase>().done();
  return t;
}

// Looked up on each call; without a useClient call this is the process-wide client.
AnalyticsClient& RemoteAnalyticsProvider::client() const { return client_ ? *client_ : AnalyticsClient::instance(); }

void RemoteAnalyticsProvider::Initialize() {
  AnalyticsClient& c = client();
  // Returns before configure, so a client opened elsewhere keeps its own log and clock too.
  if (c.isInitialized()) return;
  analyticsservice::AnalyticsClientSettings settings;
  settings.log = toLog;
  // The service stamps events with the same local clock the hub measures its durations with.
  settings.clock = [] { return eng::LocalClock::nowTicks(); };
  // Has to come before initialize, so that problems with opening the folder already reach the log.
  c.configure(std::move(settings));
  // A folder or event file that cannot be used is reported through the log; events then wait in
  // memory and the game goes on.
  c.initialize(eng::Files::persistentDataFolder());
}

void RemoteAnalyticsProvider::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  client().addProgressionEvent(serviceStatus(status), progression01);
}

void RemoteAnalyticsProvider::DesignEvent(const std::string& eventName) { client().addDesignEvent(eventName); }

void RemoteAnalyticsProvider::DesignEvent(const std::string& eventName, float eventValue) {
  client().addDesignEvent(eventName, eventValue);
}

void RemoteAnalyticsProvider::ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency,
                                            const std::string& type, const std::string& id) {
  // The service takes the currency before the amount, and the amount as a float: whole numbers are
  // exact up to 16,777,216, and 16,777,217 would arrive as 16,777,216.
  client().addResourceEvent(serviceFlow(flowType), currency, static_cast<float>(amount), type, id);
}

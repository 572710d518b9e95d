/*
 * Formats each kind of event as one coloured log line, so the stream of events can be read without
 * a service behind it. Enum values are printed by name, and the colour tags are part of the logged
 * text.
 */
#include "game/monetisation/AnalyticsProviderBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/core/Value.h"

const eng::TypeInfo& AnalyticsProviderBase::staticType() {
  static const eng::TypeInfo& t = eng::describe<AnalyticsProviderBase>("AnalyticsProviderBase").base<eng::Component>().done();
  return t;
}

// Empty because logging needs no setup; the hub calls it before it sends its first event.
void AnalyticsProviderBase::Initialize() {}

void AnalyticsProviderBase::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  eng::Log::info(fmt::format("<color=#3399ff><b>[Analytics Progression]: </b>{0}, Progression: {1}</color>",
                             eng::FieldTraits<ProgressionStatus>::nameOf(status), progression01));
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName) {
  eng::Log::info(fmt::format("<color=#3399ff><b>[Analytics Design]: </b>{0}</color>", eventName));
}

void AnalyticsProviderBase::DesignEvent(const std::string& eventName, float eventValue) {
  // The number goes through shortestText first, so the format string receives ready text.
  eng::Log::info(
      fmt::format("<color=#3399ff><b>[Analytics Design]: </b>{0}, Value: {1}</color>", eventName, eng::shortestText(eventValue)));
}

void AnalyticsProviderBase::ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency,
                                          const std::string& type, const std::string& id) {
  // The line has two Type entries: the first is the flow direction, the second the caller's own
  // category.
  eng::Log::info(
      fmt::format("<color=#3399ff><b>[Analytics Resource]: </b>Type {0}, Currency: {1}, Amount: {2}, Type: {3}, Id: {4}</color>",
                  eng::FieldTraits<ResourceFlowType>::nameOf(flowType), currency, amount, type, id));
}

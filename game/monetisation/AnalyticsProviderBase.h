#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/monetisation/ProgressionStatus.h"
#include "game/monetisation/ResourceFlowType.h"

/// The outgoing end of the analytics hub. The base writes every event to the debug log, which makes
/// it the debug provider; the service provider derives from it.
class AnalyticsProviderBase : public eng::Component {
 public:
  ENG_REFLECTED();

  virtual void Initialize();
  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01);
  virtual void DesignEvent(const std::string& eventName);
  virtual void DesignEvent(const std::string& eventName, float eventValue);
  virtual void ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency, const std::string& type,
                             const std::string& id);
};

#pragma once
#include "game/monetisation/AnalyticsProviderBase.h"

namespace analyticsservice {
class AnalyticsClient;
}

/// Hands every analytics event to the analytics service client, which queues it and writes it to
/// the event file in the persistent data folder. Keeps no state of its own besides which client.
class RemoteAnalyticsProvider : public AnalyticsProviderBase {
 public:
  ENG_REFLECTED();

  /// Routes the service's messages to the debug log and opens its event file in the persistent
  /// data folder; a client that is already open is left as it is.
  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression01) override;
  void DesignEvent(const std::string& eventName) override;
  void DesignEvent(const std::string& eventName, float eventValue) override;
  void ResourceEvent(ResourceFlowType flowType, int32_t amount, const std::string& currency, const std::string& type,
                     const std::string& id) override;

  /// Talks to this client instead of the process-wide one (tests, benchmarks); call before Initialize.
  void useClient(analyticsservice::AnalyticsClient& client) { client_ = &client; }

 private:
  analyticsservice::AnalyticsClient& client() const;
  analyticsservice::AnalyticsClient* client_ = nullptr;
};

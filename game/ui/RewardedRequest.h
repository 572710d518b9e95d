#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/monetisation/HyperRewarded.h"
#include "game/monetisation/Rewarded.h"

/// A screen's wait for the answer to its rewarded ad: the screen's handler is subscribed to
/// Rewarded.RewardedShownEvent from the button press until the answer comes or the screen hides.
/// A second press while waiting asks again without a second subscription, so one answer is acted
/// on once.
class RewardedRequest {
 public:
  /// Subscribes handler (unless already waiting) and asks for a rewarded ad for reason. False when
  /// the scenes hold no ad service to ask.
  template <class Screen>
  bool ask(Screen* screen, void (Screen::*handler)(bool), Rewarded* rewarded, HyperRewarded* hyperRewarded,
           const std::string& reason) {
    if (!rewarded || !hyperRewarded) return false;
    if (!waiting()) {
      rewarded->RewardedShownEvent.subscribe(screen, handler);
      subscribedTo_ = rewarded;
    }
    hyperRewarded->ShowRewarded(reason);
    return true;
  }

  /// Stops waiting: the handler's first step, and what hiding or destroying the screen does.
  template <class Screen>
  void stop(Screen* screen, void (Screen::*handler)(bool)) {
    if (Rewarded* r = subscribedTo_.get()) r->RewardedShownEvent.unsubscribe(screen, handler);
    subscribedTo_ = nullptr;
  }

  bool waiting() const { return subscribedTo_.get() != nullptr; }

 private:
  eng::Ref<Rewarded> subscribedTo_;
};

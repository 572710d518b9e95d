#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quillex {

/// Names one subscription so that exactly that one can be removed again.
using SubscriptionId = std::uint64_t;

/// A multicast callback list of the SDK. Handlers run synchronously, in subscription order, over
/// the list as it was when the event was raised, so a handler may unsubscribe itself (the usual
/// "ask, then forget" pattern of ad callers) without disturbing the others.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler at the end of the list; the returned id removes it again.
  SubscriptionId subscribe(Handler handler) {
    SubscriptionId id = ++lastId_;
    handlers_.push_back({id, std::move(handler)});
    return id;
  }

  /// Removes the subscription with this id; false when it is not (or no longer) subscribed.
  bool unsubscribe(SubscriptionId id) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->id == id) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }

  /// Calls every handler; the SDK raises its events only from inside the host's pump.
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    auto snapshot = handlers_;
    for (auto& h : snapshot) {
      if (h.handler) h.handler(args...);
    }
  }

  /// How many subscriptions the list holds.
  std::size_t handlerCount() const { return handlers_.size(); }
  /// Removes every subscription.
  void clear() { handlers_.clear(); }

 private:
  struct Entry {
    SubscriptionId id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  SubscriptionId lastId_ = 0;
};

}  // namespace quillex

#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace eng {

/// Who a listener is, so that unsubscribing can find it again: an object and which of its
/// handlers (a member-function pointer's bytes), or any token the subscriber picks.
struct ListenerKey {
  const void* owner = nullptr;
  uint64_t handler[2] = {0, 0};
  bool operator==(const ListenerKey&) const = default;

  template <class C, class M>
  static ListenerKey of(const C* owner, M method) {
    ListenerKey k;
    k.owner = owner;
    static_assert(sizeof(M) <= sizeof(k.handler));
    std::memcpy(k.handler, &method, sizeof(M));
    return k;
  }
  static ListenerKey token(const void* owner, uint64_t id = 0) {
    ListenerKey k;
    k.owner = owner;
    k.handler[0] = id;
    return k;
  }
};

/// A multicast callback list. Raising calls the listeners synchronously, in subscription order,
/// over the list as it was when raised; a listener subscribed twice is called twice; unsubscribing
/// removes the latest matching subscription.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void subscribe(ListenerKey key, Handler handler) { listeners_.push_back({key, nullptr, nullptr, std::move(handler)}); }

  /// Subscribes a member function; it may be declared in a base class of the owner.
  template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
  void subscribe(O* owner, R (C::*method)(P...)) {
    C* self = owner;
    listeners_.push_back({ListenerKey::of(owner, method), self, &callMember<C, R (C::*)(P...)>, {}});
  }
  template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
  void subscribe(const O* owner, R (C::*method)(P...) const) {
    const C* self = owner;
    listeners_.push_back({ListenerKey::of(owner, method), const_cast<C*>(self), &callMember<const C, R (C::*)(P...) const>, {}});
  }

  /// Removes the latest subscription with this key; false when there is none.
  bool unsubscribe(ListenerKey key) {
    for (size_t i = listeners_.size(); i-- > 0;) {
      if (listeners_[i].key == key) {
        listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
  bool unsubscribe(O* owner, R (C::*method)(P...)) { return unsubscribe(ListenerKey::of(owner, method)); }
  template <class O, class C, class R, class... P>
    requires std::is_base_of_v<C, O>
  bool unsubscribe(const O* owner, R (C::*method)(P...) const) { return unsubscribe(ListenerKey::of(owner, method)); }

  /// Removes every subscription of an owner (a component that goes away).
  void unsubscribeAll(const void* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.key.owner == owner; });
  }

  void raise(Args... args) const {
    if (listeners_.empty()) return;
    // Listeners may subscribe or unsubscribe while we call them; they act on the next raise.
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (l.member) l.member(l, args...);
      else l.handler(args...);
    }
  }

  size_t listenerCount() const { return listeners_.size(); }
  void clear() { listeners_.clear(); }

 private:
  struct Listener {
    ListenerKey key;
    // A member function is called through a plain function that reads the method back from the
    // key, so subscribing one (a shape joining a group does twice) allocates nothing.
    void* self;
    void (*member)(const Listener&, Args...);
    Handler handler;
  };
  template <class C, class M>
  static void callMember(const Listener& l, Args... a) {
    M method;
    std::memcpy(&method, l.key.handler, sizeof(M));
    (static_cast<C*>(l.self)->*method)(a...);
  }
  // Every shape of a group has two events with one listener each, made at every clone: the list's
  // block comes from the pool.
  std::vector<Listener, PoolAllocator<Listener>> listeners_;
};

}  // namespace eng

#pragma once
// Routines: C++20 coroutines bound to a component that wait across frames.
//
//   eng::Routine Door::open() {
//     co_await eng::gameSeconds(0.5);
//     co_await eng::endOfFrame();
//   }
//   startRoutine(open());
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Ref.h"

namespace eng {

class Component;

/// Something that finishes on a later frame (a background scene load).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
};

/// Shared between a routine's frame and the waits it is registered in, so that a wait never
/// resumes a routine that was destroyed or stopped.
struct RoutineState {
  bool alive = true;
  bool finished = false;
  /// Stopped while it was running: its frame goes away once the running routine suspends.
  bool stopped = false;
  Ref<Component> owner;
  std::string ownerName;
  /// The started routine an awaited one runs inside (empty for a started routine itself).
  std::shared_ptr<RoutineState> root;
  /// A wait's condition threw; the routine gets it back at its co_await.
  std::exception_ptr waitError;
  /// A wait may resume it.
  bool runnable() const { return alive && !stopped && !(root && root->stopped); }
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        h.promise().state->finished = true;
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    /// An awaited routine hands its exception to the routine awaiting it; a started routine logs
    /// it with its component's name and ends.
    void unhandled_exception();
    ~promise_type() { state->alive = false; }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.promise().state->finished; }
  /// Gives up ownership of the frame (the scheduler keeps it).
  Handle release() { return std::exchange(h_, {}); }

  /// Awaiting a routine runs it now and resumes the caller when it has finished; an exception
  /// that ended it comes out of the co_await.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      auto& from = parent.promise().state;
      auto& to = child.promise().state;
      child.promise().continuation = parent;
      to->owner = from->owner;
      to->ownerName = from->ownerName;
      to->root = from->root ? from->root : from;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
using Resume = std::coroutine_handle<>;
void waitEndOfFrame(Resume h, std::shared_ptr<RoutineState> s);
void waitNextFrame(Resume h, std::shared_ptr<RoutineState> s);
void waitGameSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds);
void waitRealSeconds(Resume h, std::shared_ptr<RoutineState> s, double seconds);
void waitUntil(Resume h, std::shared_ptr<RoutineState> s, std::function<bool()> condition);

template <class F>
struct Wait {
  F enqueue;
  std::shared_ptr<RoutineState> state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    state = h.promise().state;
    enqueue(h, state);
  }
  void await_resume() {
    if (state && state->waitError) std::rethrow_exception(std::exchange(state->waitError, nullptr));
  }
};
template <class F>
Wait<F> makeWait(F f) {
  return Wait<F>{std::move(f), nullptr};
}
}  // namespace detail

/// Resumes in the end-of-frame phase. Started during that phase, it ends at the end of the next frame.
inline auto endOfFrame() {
  return detail::makeWait([](auto h, auto s) { detail::waitEndOfFrame(h, std::move(s)); });
}
/// Resumes in the routine phase of the next frame.
inline auto nextFrame() {
  return detail::makeWait([](auto h, auto s) { detail::waitNextFrame(h, std::move(s)); });
}
/// Resumes once that many seconds of game time have passed (checked once per frame).
inline auto gameSeconds(double seconds) {
  return detail::makeWait([seconds](auto h, auto s) { detail::waitGameSeconds(h, std::move(s), seconds); });
}
/// Resumes once that many seconds of real time have passed.
inline auto realSeconds(double seconds) {
  return detail::makeWait([seconds](auto h, auto s) { detail::waitRealSeconds(h, std::move(s), seconds); });
}
/// Resumes in the first routine phase in which the operation is done.
inline auto until(std::shared_ptr<AsyncOperation> op) {
  return detail::makeWait([op](auto h, auto s) { detail::waitUntil(h, std::move(s), [op] { return !op || op->isDone(); }); });
}
/// Resumes in the first routine phase in which the condition holds.
inline auto until(std::function<bool()> condition) {
  return detail::makeWait([c = std::move(condition)](auto h, auto s) { detail::waitUntil(h, std::move(s), c); });
}

}  // namespace eng

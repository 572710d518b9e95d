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
/// resumes a routine that was destroyed.
struct RoutineState {
  bool alive = true;
  bool finished = false;
  Ref<Component> owner;
  std::string ownerName;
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
    void unhandled_exception();
    ~promise_type() { state->alive = false; }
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

  /// Awaiting a routine runs it now and resumes the caller when it has finished.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().continuation = parent;
      child.promise().state->owner = parent.promise().state->owner;
      child.promise().state->ownerName = parent.promise().state->ownerName;
      return child;
    }
    void await_resume() const noexcept {}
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
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { enqueue(h, h.promise().state); }
  void await_resume() const noexcept {}
};
template <class F>
Wait<F> makeWait(F f) {
  return Wait<F>{std::move(f)};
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

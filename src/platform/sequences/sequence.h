#pragma once
// Timed sequences: a member function written as a coroutine that awaits waits in game time.
//
//   Sequence Door::Swing() {
//     co_await WaitSeconds(0.5f);       // scaled time: slowed by the time scale, stopped at 0
//     co_await WaitRealSeconds(1.0f);   // real time: ignores the time scale
//     co_await NextFrame();
//   }
//   StartSequence(Swing());
//
// A wait counts from the end of the frame in which it was started, so a sequence never resumes
// in the frame in which it began waiting.

#include <cstdint>
#include <exception>

#include "platform/sequences/internal/coroutine.h"

namespace tiptoe {

using SequenceId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, ScaledSeconds, RealSeconds, NextFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    std::exception_ptr error;  // what ended it, if it threw; the scheduler reports it
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to whoever runs it (the scheduler); this object is then empty.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled game time.
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {{WaitKind::ScaledSeconds, seconds}}; }
// Waits this many seconds of real (unscaled) time.
inline detail::WaitAwaiter WaitRealSeconds(float seconds) { return {{WaitKind::RealSeconds, seconds}}; }
// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }

}  // namespace tiptoe

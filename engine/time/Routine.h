#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component,
// runs at once up to its first wait, and resumes at the routine points of the
// frame (see docs/architecture.md). It ends when its body returns, when it is
// stopped, or when its component is destroyed or its object deactivated.
//
//   Routine Blink(float period) { for (;;) { Toggle(); co_await Seconds(period); } }
//
// Take parameters by value: the routine outlives the call that started it.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, NextFixedStep };

struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;             // clock value (scaled or real) to wait for
    std::uint64_t afterTick = 0;    // frame or fixed-step count at suspension

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from the current world's frame pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (frozen while the time scale is 0); at least one frame.
inline detail::WaitAwaiter Seconds(float seconds) { return {WaitKind::ScaledSeconds, seconds}; }
// Waits `seconds` of unscaled real time; at least one frame.
inline detail::WaitAwaiter RealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
// Resumes right after the next physics step.
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::NextFixedStep, 0.0}; }

}  // namespace engine

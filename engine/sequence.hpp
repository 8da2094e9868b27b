#pragma once
/// Timed sequences: C++20 coroutines that scripts run across frames.
///
///   engine::Sequence Blink() {
///     co_await engine::Wait(0.5f);
///     co_await engine::NextFrame();
///     co_await engine::EndOfFrame();
///   }
///   StartSequence("Blink", Blink());
///
/// A sequence belongs to the script that started it: it stops with StopSequence(name) or
/// StopAllSequences(), when its object is deactivated, and when the script is destroyed.
/// Starting runs the body at once up to its first co_await. A wait of t seconds resumes in the
/// first frame whose time is at least the time of the wait + t, never in the frame that began
/// the wait; NextFrame() in the next frame; EndOfFrame() after this frame's rendering.
///
/// A sequence can run another one as a step and go on when it is over:
///
///   engine::Sequence Tail(int screen) { ...; co_await engine::Wait(1.0f); ... }
///   engine::Sequence Present() {
///     ...
///     engine::Sequence tail = Tail(2);
///     co_await tail;  // runs Tail at once up to its first wait; Present goes on in the same
///   }                 // frame and pass as Tail ends
///
/// The child belongs to its parent's run: its waits are the run's, stopping the run (by name, with
/// the object, with the script) frees the child's locals and then the parent's, and an error in
/// the child is logged and ends only the child. A sequence already awaited or started is empty;
/// awaiting an empty one does nothing.
///
/// Rules for this compiler (g++ 12): co_await only as a whole statement or into a named local
/// (a child sequence into a named local first, then `co_await child;`); coroutine parameters by
/// value; cancel only through the scheduler.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler;
class Script;
struct SequenceState;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;
  /// At the end of a child, hands the run back to the sequence that awaited it.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };
  struct promise_type {
    SequenceState* state = nullptr;
    Handle parent;  ///< the sequence awaiting this one; empty for a run's own sequence
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  /// `co_await child;`: see the top of this file.
  struct ChildAwaiter {
    Sequence& child;
    bool await_ready() const noexcept { return !child.m_handle; }
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
    /// The child is over: its frame is freed and `child` is empty from here on.
    void await_resume() const noexcept;
  };

  Sequence() = default;
  explicit Sequence(Handle h) : m_handle(h) {}
  Sequence(Sequence&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  /// A sequence that was never started is destroyed with its value.
  ~Sequence();

  explicit operator bool() const { return static_cast<bool>(m_handle); }
  ChildAwaiter operator co_await() & noexcept { return {*this}; }
  Handle Release() {
    Handle h = m_handle;
    m_handle = {};
    return h;
  }

 private:
  Handle m_handle;
};

enum class WaitKind { Time, NextFrame, EndOfFrame };

/// One running sequence. Shared by its script's list and the scheduler's queues; the queues skip
/// states that have finished.
struct SequenceState {
  Scheduler* scheduler = nullptr;  ///< the one that started it: its waits are queued there
  Sequence::Handle handle;   ///< the run's own sequence: finished when it is done, freed on a stop
  Sequence::Handle current;  ///< where the run goes on: `handle`, or the innermost child it awaits
  Script* owner = nullptr;
  std::string name;
  uint64_t startOrder = 0;
  bool running = false;    ///< inside resume() right now
  bool cancelled = false;  ///< stopped while running: finish when it next suspends
  bool finished = false;
  std::weak_ptr<SequenceState> self;  ///< lets an await enqueue it without searching its owner's list
};

struct SequenceAwaiter {
  WaitKind kind;
  int64_t micros;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

/// Wait `seconds` (0 or less: until the next frame).
SequenceAwaiter Wait(float seconds);
SequenceAwaiter NextFrame();
SequenceAwaiter EndOfFrame();

}  // namespace engine

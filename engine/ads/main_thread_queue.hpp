#pragma once
/// Work handed to the main thread from other threads (ad networks report on their own threads).
///
/// Any thread may Post(); the main thread runs what was posted once per frame, in the event phase
/// (phase 2), in posting order. A task posted while the queue drains waits for the next frame, so a
/// task that posts again can never keep a frame from ending. RunOnMainThread() runs a task at once
/// when called on the main thread and posts it otherwise: a notification that already arrives on the
/// main thread is handled as it is delivered, one from elsewhere in the next frame.
///
/// The queue also tells its frame listeners (the demo ad networks) once per frame, after draining,
/// where the engine clock stands, and when the runtime is reset.
///
/// Install() once on the main thread (it records which thread that is and adds the queue to the
/// runtime's systems); calling it again does nothing. The queue is never destroyed, so worker threads
/// that outlive a run may still post into it safely; Runtime::Reset drops what is pending.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/runtime.hpp"

namespace engine {

class MainThreadQueue final : public System {
 public:
  /// Told once per frame on the main thread; see the class comment.
  class FrameListener {
   public:
    virtual ~FrameListener() = default;
    /// The engine clock after this frame's step began, in whole microseconds.
    virtual void OnMainThreadFrame(int64_t nowMicros) = 0;
    /// Runtime::Reset: forget the run (the clock starts again at 0).
    virtual void OnRuntimeReset() {}
  };

  static MainThreadQueue& Get();

  /// Main thread: records the calling thread as the main thread and adds the queue to the runtime.
  void Install();
  bool Installed() const { return m_installed.load(); }
  /// True on the thread that called Install().
  bool IsMainThread() const;

  /// Any thread: runs `task` on the main thread in the next drain.
  void Post(std::function<void()> task);
  /// Any thread: on the main thread runs `task` now, elsewhere posts it.
  void RunOnMainThread(std::function<void()> task);
  /// Main thread: runs every task posted before this call. Returns how many ran.
  size_t Drain();
  /// Tasks waiting for the next drain.
  size_t PendingCount() const;

  /// Main thread. The listener must be removed before it dies.
  void AddFrameListener(FrameListener* listener);
  void RemoveFrameListener(FrameListener* listener);

  // System
  void DispatchInput(const FrameInput& input) override;
  void OnReset() override;

 private:
  MainThreadQueue() = default;
  bool Listening(const FrameListener* listener) const;
  mutable std::mutex m_mutex;
  std::vector<std::function<void()>> m_tasks;
  std::vector<FrameListener*> m_listeners;  ///< main thread only
  std::atomic<bool> m_installed{false};
  std::atomic<std::thread::id> m_mainThread{};
};

}  // namespace engine

#pragma once
/// One worker thread that runs timed jobs on the engine clock: how the demo ad networks load "in
/// the background" the way a real network does, yet in step with the game's own time.
///
/// The main thread publishes the engine clock once a frame (Publish); a job runs on the worker once
/// the published clock has reached its due time (ties in scheduling order). In lockstep (the
/// headless program, tests) Publish waits until every job due by then has run, so what the worker
/// reports lands in the same frame on every run; otherwise the main thread never waits.
///
/// The destructor stops the thread and joins it; jobs not yet run are dropped. Jobs are tagged with
/// an owner, so an owner that goes away first cancels its own (CancelOwner also waits for one that
/// is running right now, so afterwards no job of that owner runs or will run).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  /// Any thread: runs `job` on the worker once the clock reaches `dueMicros`.
  void Schedule(const void* owner, int64_t dueMicros, std::function<void()> job);
  /// Any thread but the worker's own: drops `owner`'s jobs and waits for one of them that runs.
  void CancelOwner(const void* owner);
  /// Drops every pending job and sets the clock back to `nowMicros` (a new run).
  void Restart(int64_t nowMicros);
  /// Main thread: the engine clock now stands at `nowMicros`. With `waitForDue`, returns once every
  /// job due by then has run (or after a second of wall time, so a stuck job cannot hang the game).
  void Publish(int64_t nowMicros, bool waitForDue);
  /// The clock as last published.
  int64_t Now() const;
  /// Jobs not yet run.
  int PendingCount() const;
  bool OnWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

 private:
  struct Job {
    int64_t due;
    uint64_t order;
    const void* owner;
    std::function<void()> run;
  };
  void Run();
  bool SomethingDueLocked() const;

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;  ///< the worker: a job or the clock changed, or stop
  std::condition_variable m_idle;  ///< waiters: a job finished
  std::vector<Job> m_jobs;
  uint64_t m_nextOrder = 0;
  int64_t m_now = 0;
  const void* m_running = nullptr;
  bool m_busy = false;
  bool m_stop = false;
  std::thread m_thread;  ///< last: started once everything above exists
};

}  // namespace engine

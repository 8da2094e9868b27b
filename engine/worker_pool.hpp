#pragma once
/// A few worker threads for work that must not hold up a frame: pictures painted or read from
/// the disk cache for a scene, sounds made before they are heard.
///
/// Threads start only when work waits and every thread is busy, up to a cap, so a program that
/// asks for two pictures before its first frame starts at most two threads, not one per picture.
/// Jobs run in the order they were queued, except that urgent ones (what the scene being loaded
/// needs now) go before those started early (what a later scene will need). A job that nobody
/// has started yet is run by whoever waits for it, on the waiting thread, so waiting on a queue
/// full of early work never idles the main thread.
///
/// The shared pool lives until the program ends; its end drops the jobs not yet started from its
/// queue (a Get after that runs the job on the caller) and waits for the running ones. A job's
/// handle belongs to one thread (the one that queued it).
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class WorkerPool {
  struct Task {
    virtual ~Task() = default;
    /// Runs the job unless another thread has taken it; true when this call ran it.
    virtual bool TryRun() = 0;
  };

 public:
  enum class Urgency {
    Early,  ///< behind everything queued (work done ahead of need)
    Now,    ///< ahead of the early work (the scene being loaded waits for it)
  };

  /// The result of a queued job.
  template <class T>
  class Job {
   public:
    Job() = default;
    bool Valid() const { return m_task != nullptr; }
    /// The job's result, running it here first when no worker has started it. Once only.
    T Get() {
      m_task->TryRun();  // waits instead while a worker runs it
      return m_task->result.get();
    }
    /// True once the result is there (Get will not wait).
    bool Ready() const {
      return m_task && m_task->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// Moves a job that is still queued ahead of the early work.
    void Hurry() {
      if (auto pool = m_pool.lock()) pool->MoveToFront(m_task);
    }

   private:
    friend class WorkerPool;
    struct Body : Task {
      std::packaged_task<T()> run;
      std::future<T> result;
      std::once_flag taken;
      bool TryRun() override {
        bool ran = false;
        std::call_once(taken, [&] {
          run();
          ran = true;
        });
        return ran;
      }
    };
    std::shared_ptr<Body> m_task;
    std::weak_ptr<WorkerPool> m_pool;
  };

  /// The program's pool: at most min(4, cores - 1) threads, at least one.
  static WorkerPool& Shared();

  explicit WorkerPool(int maxThreads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  /// Queues `fn` (run on a worker thread, or by Job::Get) and returns its result's handle.
  template <class F>
  Job<std::invoke_result_t<F>> Submit(F fn, Urgency urgency = Urgency::Now) {
    using T = std::invoke_result_t<F>;
    Job<T> job;
    auto body = std::make_shared<typename Job<T>::Body>();
    body->run = std::packaged_task<T()>(std::move(fn));
    body->result = body->run.get_future();
    job.m_task = body;
    job.m_pool = m_self;
    Enqueue(body, urgency);
    return job;
  }

  /// Threads started so far.
  int Threads() const;

 private:
  void Enqueue(std::shared_ptr<Task> task, Urgency urgency);
  void MoveToFront(const std::shared_ptr<Task>& task);
  void Work();

  const int m_maxThreads;
  std::shared_ptr<WorkerPool> m_self;  ///< an owner-less handle, so jobs can tell the pool has gone
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::shared_ptr<Task>> m_queue;
  size_t m_urgent = 0;  ///< the first m_urgent queued jobs are urgent
  int m_idle = 0;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};

}  // namespace engine

/*
 * Runs jobs one at a time on a single thread, by due time on a clock that moves only when Publish
 * or Restart sets it. One mutex guards the job list, the clock and the marks for the running job.
 * Schedule and Publish wake the worker through m_wake, and the worker reports each finished job
 * through m_idle, where CancelOwner, Restart and Publish wait.
 */
#include "engine/ads/ad_worker.hpp"

#include <algorithm>
#include <chrono>

namespace engine {

AdWorker::AdWorker() : m_thread([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
    m_jobs.clear();
  }
  m_wake.notify_all();
  m_idle.notify_all();
  if (OnWorkerThread()) {
    m_thread.detach();  // never happens by design (jobs hold no owning references); never self-join
  } else if (m_thread.joinable()) {
    m_thread.join();
  }
}

void AdWorker::Schedule(const void* owner, int64_t dueMicros, std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Once stopping has begun, a new job is dropped without notice.
    if (m_stop) return;
    m_jobs.push_back({dueMicros, m_nextOrder++, owner, std::move(job)});
  }
  m_wake.notify_all();
}

void AdWorker::CancelOwner(const void* owner) {
  std::unique_lock<std::mutex> lock(m_mutex);
  std::erase_if(m_jobs, [owner](const Job& j) { return j.owner == owner; });
  if (OnWorkerThread()) return;  // a job cancelling its own owner's others: it is the one running
  // Waits only for this owner's job; another owner's running job does not hold the caller up.
  m_idle.wait(lock, [&] { return !(m_busy && m_running == owner); });
}

void AdWorker::Restart(int64_t nowMicros) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_jobs.clear();
  m_now = nowMicros;
  // A job that restarts its own worker must not wait here, as it would be waiting for itself.
  if (!OnWorkerThread()) m_idle.wait(lock, [&] { return !m_busy; });
}

bool AdWorker::SomethingDueLocked() const {
  return std::any_of(m_jobs.begin(), m_jobs.end(), [&](const Job& j) { return j.due <= m_now; });
}

void AdWorker::Publish(int64_t nowMicros, bool waitForDue) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_now = nowMicros;
  const bool due = SomethingDueLocked();
  lock.unlock();
  if (due) m_wake.notify_all();
  if (!waitForDue) return;
  lock.lock();
  m_idle.wait_for(lock, std::chrono::seconds(1), [&] { return m_stop || (!m_busy && !SomethingDueLocked()); });
}

int64_t AdWorker::Now() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_now;
}

int AdWorker::PendingCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_jobs.size());
}

void AdWorker::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    m_wake.wait(lock, [&] { return m_stop || SomethingDueLocked(); });
    if (m_stop) return;
    // The earliest due job, ties in scheduling order.
    auto next = m_jobs.end();
    for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
      if (it->due > m_now) continue;
      // With the clock at 100 and jobs due at 90 (order 5), 80 (order 7) and 80 (order 6), the
      // last one is picked.
      if (next == m_jobs.end() || it->due < next->due || (it->due == next->due && it->order < next->order)) next = it;
    }
    Job job = std::move(*next);
    m_jobs.erase(next);
    m_busy = true;
    m_running = job.owner;
    // The job runs unlocked, so it can itself call Schedule or CancelOwner, which take this mutex.
    lock.unlock();
    job.run();
    job.run = nullptr;  // whatever the job held goes here, on the worker, before it counts as done
    lock.lock();
    m_busy = false;
    m_running = nullptr;
    m_idle.notify_all();
  }
}

}  // namespace engine

#include "engine/worker_pool.hpp"

#include <algorithm>

namespace engine {

WorkerPool& WorkerPool::Shared() {
  // Made on first use, so it goes before the statics its jobs use (the picture cache's folder)
  // when the program ends.
  static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4));
  return pool;
}

WorkerPool::WorkerPool(int maxThreads)
    : m_maxThreads(std::max(1, maxThreads)), m_self(this, [](WorkerPool*) {}) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_queue.clear();
    m_urgent = 0;
  }
  m_wake.notify_all();
  for (std::thread& t : m_threads) t.join();
  m_self.reset();
}

int WorkerPool::Threads() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(m_threads.size());
}

void WorkerPool::Enqueue(std::shared_ptr<Task> task, Urgency urgency) {
  std::lock_guard lock(m_mutex);
  if (urgency == Urgency::Now) {
    m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(m_urgent), std::move(task));
    ++m_urgent;
  } else {
    m_queue.push_back(std::move(task));
  }
  // A thread more only when the idle ones cannot take all that waits.
  if (m_queue.size() > static_cast<size_t>(m_idle) && static_cast<int>(m_threads.size()) < m_maxThreads) {
    m_threads.emplace_back([this] { Work(); });
  }
  m_wake.notify_one();
}

void WorkerPool::MoveToFront(const std::shared_ptr<Task>& task) {
  std::lock_guard lock(m_mutex);
  auto it = std::find(m_queue.begin() + static_cast<std::ptrdiff_t>(m_urgent), m_queue.end(), task);
  if (it == m_queue.end()) return;  // urgent already, running or done
  std::shared_ptr<Task> keep = std::move(*it);
  m_queue.erase(it);
  m_queue.insert(m_queue.begin() + static_cast<std::ptrdiff_t>(m_urgent), std::move(keep));
  ++m_urgent;
}

void WorkerPool::Work() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    ++m_idle;
    m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
    --m_idle;
    if (m_stopping) return;
    std::shared_ptr<Task> task = std::move(m_queue.front());
    m_queue.pop_front();
    if (m_urgent > 0) --m_urgent;
    lock.unlock();
    task->TryRun();  // does nothing when its owner ran it meanwhile
    task.reset();
    lock.lock();
  }
}

}  // namespace engine

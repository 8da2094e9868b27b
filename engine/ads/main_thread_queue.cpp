#include "engine/ads/main_thread_queue.hpp"

#include <algorithm>

namespace engine {

MainThreadQueue& MainThreadQueue::Get() {
  // Never destroyed: a worker thread that is still winding down at exit may post into it.
  static MainThreadQueue* queue = new MainThreadQueue();
  return *queue;
}

void MainThreadQueue::Install() {
  if (m_installed.load()) return;
  m_mainThread.store(std::this_thread::get_id());
  m_installed.store(true);
  Runtime::Get().AddSystem(this);
}

bool MainThreadQueue::IsMainThread() const {
  return m_installed.load() && m_mainThread.load() == std::this_thread::get_id();
}

void MainThreadQueue::Post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_tasks.push_back(std::move(task));
}

void MainThreadQueue::RunOnMainThread(std::function<void()> task) {
  if (!task) return;
  if (IsMainThread()) {
    task();
  } else {
    Post(std::move(task));
  }
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    tasks.swap(m_tasks);
  }
  for (auto& task : tasks) task();
  return tasks.size();
}

size_t MainThreadQueue::PendingCount() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_tasks.size();
}

void MainThreadQueue::AddFrameListener(FrameListener* listener) {
  if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    m_listeners.push_back(listener);
}

void MainThreadQueue::RemoveFrameListener(FrameListener* listener) {
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool MainThreadQueue::Listening(const FrameListener* listener) const {
  return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void MainThreadQueue::DispatchInput(const FrameInput&) {
  Drain();
  // After draining: whatever a listener's workers report for this moment of the clock is handled in
  // the next frame, the same as any other notification from another thread.
  const int64_t now = Runtime::Get().TimeMicros();
  for (FrameListener* l : std::vector<FrameListener*>(m_listeners)) {
    if (Listening(l)) l->OnMainThreadFrame(now);  // one listener may remove another
  }
}

void MainThreadQueue::OnReset() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.clear();
  }
  for (FrameListener* l : std::vector<FrameListener*>(m_listeners)) {
    if (Listening(l)) l->OnRuntimeReset();
  }
}

}  // namespace engine

/*
 * Connects scripts to the scheduler and to their message tables. Starting a sequence hands its
 * coroutine to the scheduler, which resumes whatever frame `SequenceState::current` names; the
 * child and final awaiters move that pointer down to an awaited child and back up to its parent.
 * Awaits of time or of a frame only queue the shared state, and a later pass resumes it. Messages,
 * whether sent directly or as delayed calls, end in `ReceiveMessage`, which looks the name up in
 * the script's table.
 */
#include "engine/script.hpp"

#include <cmath>
#include <exception>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/scheduler.hpp"

namespace engine {

// ---- Sequences ----

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (m_handle) m_handle.destroy();
    m_handle = o.m_handle;
    // Emptied so that the source's destructor does not destroy the same coroutine a second time.
    o.m_handle = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (m_handle) m_handle.destroy();
}

// Swallowing the exception lets the coroutine go on to its final suspension. A parent awaiting a
// failed child therefore continues as if the child had completed.
void Sequence::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("A timed sequence stopped with an error: ") + e.what());
  } catch (...) {
    LogError("A timed sequence stopped with an unknown error");
  }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  promise_type& promise = finished.promise();
  if (!promise.parent) return std::noop_coroutine();  // the run's own sequence: back to the scheduler
  // The parent may suspend again later, and the scheduler must then resume it, not the finished
  // child.
  if (promise.state) promise.state->current = promise.parent;
  return promise.parent;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) const noexcept {
  Handle h = child.m_handle;  // stays owned by `child`, a local of the parent: freed with it
  // The child shares the run's state, so a wait made at any depth queues the whole run. Returning
  // its handle starts it at once, within the same pass.
  h.promise().state = parent.promise().state;
  h.promise().parent = parent;
  if (SequenceState* state = parent.promise().state) state->current = h;
  return h;
}

void Sequence::ChildAwaiter::await_resume() const noexcept {
  if (child.m_handle) child.m_handle.destroy();
  child.m_handle = {};
}

void SequenceAwaiter::await_suspend(Sequence::Handle h) const {
  if (SequenceState* state = h.promise().state; state && state->scheduler) {
    state->scheduler->EnqueueWait(state, kind, micros);
  }
}

SequenceAwaiter Wait(float seconds) {
  // Rounds to whole microseconds: 0.5 s gives 500000. A negative result becomes 0, which still
  // waits for the next frame, because an entry is not due in the frame that queued it.
  const int64_t micros = std::llround(static_cast<double>(seconds) * 1e6);
  return {WaitKind::Time, micros > 0 ? micros : 0};
}
SequenceAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
SequenceAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// ---- Scripts ----

Script::~Script() {
  // Normally the runtime has stopped everything before freeing; this covers scripts freed with
  // a whole tree (Reset) so that no queue keeps a frame of a dead script.
  auto sequences = m_sequences;
  for (auto& s : sequences) {
    s->running = false;
    Scheduler::StopSequence(s);
  }
  Runtime::Get().GetScheduler().CancelAllInvokes(this);
}

const MessageTable& Script::Messages() const {
  static const MessageTable empty;
  return empty;
}

bool Script::ReceiveMessage(std::string_view name, const std::string* arg) {
  // The first entry with a matching name wins; later duplicates are not called.
  for (const auto& entry : Messages()) {
    if (entry.name == name) {
      entry.call(*this, arg);
      return true;
    }
  }
  return false;
}

void Script::StartSequence(std::string name, Sequence sequence) {
  Runtime::Get().GetScheduler().StartSequence(this, std::move(name), std::move(sequence));
}

void Script::StopSequence(std::string_view name) {
  // Iterates over a copy because finishing a sequence erases it from `m_sequences`. An empty name
  // matches the unnamed sequences.
  auto sequences = m_sequences;
  for (auto& s : sequences) {
    if (s->name == name) Scheduler::StopSequence(s);
  }
}

void Script::StopAllSequences() {
  auto sequences = m_sequences;
  for (auto& s : sequences) Scheduler::StopSequence(s);
}

int Script::RunningSequenceCount() const {
  int n = 0;
  // A sequence that stopped itself stays listed as cancelled until it next suspends, so it is
  // excluded here.
  for (const auto& s : m_sequences) n += (!s->finished && !s->cancelled) ? 1 : 0;
  return n;
}

bool Script::IsSequenceRunning(std::string_view name) const {
  for (const auto& s : m_sequences) {
    if (!s->finished && !s->cancelled && s->name == name) return true;
  }
  return false;
}

void Script::Invoke(std::string name, float seconds) {
  const int64_t micros = std::llround(static_cast<double>(seconds) * 1e6);
  Runtime::Get().GetScheduler().Invoke(this, std::move(name), micros > 0 ? micros : 0);
}

void Script::CancelInvoke(std::string_view name) { Runtime::Get().GetScheduler().CancelInvoke(this, name); }
void Script::CancelInvoke() { Runtime::Get().GetScheduler().CancelAllInvokes(this); }
bool Script::IsInvoking(std::string_view name) const { return Runtime::Get().GetScheduler().IsInvoking(this, name); }

// ---- Messages ----

int SendMessage(GameObject* target, std::string_view name, const std::string* arg) {
  if (!target || target->IsDestroyed()) return 0;
  // Collect first: a handler may add or destroy components of this object.
  std::vector<Ref<Component>> receivers;
  receivers.reserve(target->Components().size());
  // Components added by a handler are not in this list and miss the current message.
  for (const auto& c : target->Components()) receivers.emplace_back(c.get());
  int handled = 0;
  for (auto& ref : receivers) {
    Component* c = ref.Get();
    // A handler that destroyed the object has destroyed its scripts too (as for Update).
    if (!c || c->IsDestroyed() || c->gameObject()->IsDestroyed()) continue;
    if (c->ReceiveMessage(name, arg)) ++handled;
  }
  return handled;
}

int SendMessage(GameObject* target, std::string_view name, const std::string& arg) {
  return SendMessage(target, name, &arg);
}

}  // namespace engine

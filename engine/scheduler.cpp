#include "engine/scheduler.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/script.hpp"

namespace engine {

void Scheduler::BeginFrame(int64_t frame, int64_t timeMicros) {
  m_frame = frame;
  m_timeMicros = timeMicros;
}

void Scheduler::Reset() {
  m_timeWaits.clear();
  m_endOfFrameWaits.clear();
  m_invokes.clear();
  m_frame = 0;
  m_timeMicros = 0;
}

// ---- The passes ----

namespace {
/// Moves the entries of `queue` that are due in this frame into `due`, sorted by due time, then
/// by `order`; drops the dead ones and keeps the rest in place. Entries queued in this frame are
/// never due in it.
template <class Entry, class Dead, class Order>
void TakeDue(std::vector<Entry>& queue, std::vector<Entry>& due, int64_t frame, int64_t now, Dead dead, Order order) {
  size_t keep = 0;
  for (size_t i = 0; i < queue.size(); ++i) {
    Entry& e = queue[i];
    if (dead(e)) continue;
    if (frame > e.frame && now >= e.due) {
      due.push_back(std::move(e));
    } else {
      if (keep != i) queue[keep] = std::move(e);
      ++keep;
    }
  }
  queue.resize(keep);
  std::stable_sort(due.begin(), due.end(), [&](const Entry& a, const Entry& b) {
    if (a.due != b.due) return a.due < b.due;
    return order(a) < order(b);
  });
}
}  // namespace

void Scheduler::RunDue() {
  // Take what is due now; what becomes due while this pass runs waits for the next one.
  std::vector<WaitEntry> due;
  TakeDue(m_timeWaits, due, m_frame, m_timeMicros, [](const WaitEntry& e) { return e.state->finished; },
          [](const WaitEntry& e) { return e.state->startOrder; });
  for (auto& e : due) ResumeSequence(e.state);

  std::vector<InvokeEntry>& calls = m_dueInvokes;  // a member, so that a handler can cancel a later call
  calls.clear();
  TakeDue(m_invokes, calls, m_frame, m_timeMicros, [](const InvokeEntry& e) { return e.cancelled; },
          [](const InvokeEntry& e) { return e.order; });
  for (auto& call : calls) {
    Script* s = call.owner.Get();
    if (call.cancelled || !s || s->IsDestroyed()) continue;
    call.cancelled = true;  // done: no longer "invoking"
    if (!s->ReceiveMessage(call.name, nullptr)) {
      LogWarning("Delayed call " + call.name + " has no handler on " + s->gameObject()->Name());
    }
  }
  calls.clear();
}

void Scheduler::RunEndOfFrame() {
  auto waits = std::move(m_endOfFrameWaits);
  m_endOfFrameWaits.clear();
  for (auto& e : waits) ResumeSequence(e.state);
}

// ---- Sequences ----

void Scheduler::EnqueueWait(SequenceState* raw, WaitKind kind, int64_t micros) {
  // A state with an owner is in its owner's list (FinishSequence clears both at once).
  if (!raw || !raw->owner) return;
  auto state = raw->self.lock();
  if (!state) return;
  switch (kind) {
    case WaitKind::Time:
      m_timeWaits.push_back({state, m_timeMicros + micros, m_frame});
      break;
    case WaitKind::NextFrame:
      m_timeWaits.push_back({state, m_timeMicros, m_frame});
      break;
    case WaitKind::EndOfFrame:
      m_endOfFrameWaits.push_back({state, m_timeMicros, m_frame});
      break;
  }
}

void Scheduler::StartSequence(Script* owner, std::string name, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return;
  if (!owner->gameObject() || !owner->gameObject()->ActiveInHierarchy() || owner->IsDestroyed()) {
    LogWarning("Sequence " + name + " not started: its object " +
               (owner->gameObject() ? owner->gameObject()->Name() : std::string("?")) + " is inactive");
    h.destroy();
    return;
  }
  auto state = std::make_shared<SequenceState>();
  state->self = state;
  state->scheduler = this;
  state->handle = h;
  state->current = h;
  state->owner = owner;
  state->name = std::move(name);
  state->startOrder = m_nextStartOrder++;
  h.promise().state = state.get();
  owner->m_sequences.push_back(state);
  ResumeSequence(state);
}

void Scheduler::ResumeSequence(const std::shared_ptr<SequenceState>& state) {
  if (state->finished || state->running) return;
  state->running = true;
  state->current.resume();
  state->running = false;
  if (state->handle.done() || state->cancelled) FinishSequence(state);
}

void Scheduler::FinishSequence(const std::shared_ptr<SequenceState>& state) {
  if (state->finished) return;
  state->finished = true;
  if (state->handle) {
    state->handle.destroy();  // frees the children it awaits with its locals
    state->handle = {};
    state->current = {};
  }
  if (Script* owner = state->owner) {
    auto& list = owner->m_sequences;
    list.erase(std::remove(list.begin(), list.end(), state), list.end());
  }
  state->owner = nullptr;
}

void Scheduler::StopSequence(const std::shared_ptr<SequenceState>& state) {
  if (state->finished) return;
  if (state->running) {
    state->cancelled = true;  // finished when it next suspends (ResumeSequence)
  } else {
    FinishSequence(state);
  }
}

size_t Scheduler::WaitingSequenceCount() const {
  size_t n = 0;
  for (const auto& e : m_timeWaits) n += e.state->finished ? 0 : 1;
  for (const auto& e : m_endOfFrameWaits) n += e.state->finished ? 0 : 1;
  return n;
}

// ---- Delayed calls ----

void Scheduler::Invoke(Script* owner, std::string name, int64_t delayMicros) {
  m_invokes.push_back({Ref<Script>(owner), std::move(name), m_timeMicros + delayMicros, m_frame, m_nextStartOrder++});
}

void Scheduler::CancelInvoke(const Script* owner, std::string_view name) { CancelInvokes(owner, name, false); }

void Scheduler::CancelAllInvokes(const Script* owner) { CancelInvokes(owner, {}, true); }

void Scheduler::CancelInvokes(const Script* owner, std::string_view name, bool all) {
  for (auto* list : {&m_invokes, &m_dueInvokes}) {
    for (auto& e : *list) {
      if (e.owner.Get() == owner && (all || e.name == name)) e.cancelled = true;
    }
  }
}

bool Scheduler::IsInvoking(const Script* owner, std::string_view name) const {
  for (const auto* list : {&m_invokes, &m_dueInvokes}) {
    for (const auto& e : *list) {
      if (!e.cancelled && e.owner.Get() == owner && e.name == name) return true;
    }
  }
  return false;
}

}  // namespace engine

/*
 * Plays keyframed clips through a state machine and sends the events authored in them.
 * AnimationSystem keeps the registered animators and evaluates the active ones once per Animate
 * call; each advances its clock, writes its pose, queues events and takes at most one transition.
 * Tweens advance next, and only then do event handlers and tween completions run, so handlers see
 * a fully written frame. Setters can still run scripts in the middle of a pass, which is why
 * controller changes are deferred, state entries are counted and unregistered slots are blanked
 * instead of erased.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.hpp"
#include "engine/log.hpp"
#include "engine/script.hpp"

namespace engine {
namespace {

// Frame times arrive as floats and add up in doubles; a key or an event authored at 0.6 must not
// miss the frame whose time adds up to 0.59999. Ten microseconds is far below any frame.
constexpr double kEps = 1e-5;

// Maps a state's running time to a position in its clip. A looping 0.6 s clip at 0.599995 s counts
// as one whole cycle, leaving -0.000005, which the clamp turns into 0, the start of the next
// cycle.
double LocalTime(const AnimationClip& clip, double time) {
  const double length = clip.length;
  if (length <= 0) return 0;
  if (!clip.loop) return time >= length - kEps ? length : time;
  const double cycles = std::floor((time + kEps) / length);
  return std::max(0.0, time - cycles * length);
}

bool HasTrigger(const AnimatorTransition& t) {
  for (const auto& c : t.conditions) {
    if (c.kind == AnimatorCondition::Kind::Trigger) return true;
  }
  return false;
}

// Checks the animator and its object for each event, since a handler run for an earlier event may
// have destroyed either one.
template <class Event>
void SendEvents(std::vector<Event>& events) {
  for (auto& e : events) {
    Animator* animator = e.animator.Get();
    if (!animator || animator->IsDestroyed()) continue;
    GameObject* target = animator->gameObject();
    if (!target || target->IsDestroyed()) continue;
    const std::string* arg = e.arg ? &*e.arg : nullptr;
    if (SendMessage(target, e.name, arg) == 0) {
      LogWarning("Animation event " + e.name + " on " + target->Path() + " has no receiver");
    }
  }
}

}  // namespace

// ---- Clips and controllers ----

float AnimationTrack::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Needs keys sorted by time. The two checks above ensure that a later key exists and has a
  // predecessor. The ease comes from the later key: with keys 0 at 0 s and 10 at 1 s, t = 0.25
  // eases the fraction 0.25 with the second key's curve.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  return Lerp(a.value, b.value, ApplyEase(b.ease, (t - a.time) / span));
}

int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// ---- Animator ----

Animator::Animator(ControllerPtr controller) { SetController(std::move(controller)); }

Animator::~Animator() {
  if (m_slot >= 0) AnimationSystem::Get().Unregister(this);
}

// Copies the controller and settings but not the playback: the copy starts in the default state
// with default parameter values.
std::unique_ptr<Component> Animator::Clone() const {
  auto copy = std::make_unique<Animator>(m_controller);
  copy->speed = speed;
  copy->keepStateOnDisable = keepStateOnDisable;
  copy->SetEnabled(enabled());
  return copy;
}

void Animator::SetController(ControllerPtr controller) {
  // Evaluate holds references into the current controller and its bindings, so a swap requested by
  // a setter waits until the pass ends. If several are requested, the last one wins.
  if (m_evaluating) {
    m_pendingController = std::move(controller);
    return;
  }
  m_controller = std::move(controller);
  // Bindings are indexed by state and track of the old controller, so they mean nothing for the
  // new one.
  m_bindings.clear();
  Restart();
}

// Rebuilds m_values parallel to the controller's parameters. Triggers start unset whatever their
// default value, and a default state out of range falls back to state 0.
void Animator::Restart() {
  m_values.clear();
  if (m_controller) {
    for (const auto& p : m_controller->parameters) {
      m_values.push_back(p.type == ParameterType::Bool && p.defaultValue ? 1 : 0);
    }
  }
  const int count = m_controller ? static_cast<int>(m_controller->states.size()) : 0;
  const int start = m_controller ? m_controller->defaultState : 0;
  Enter(start >= 0 && start < count ? start : 0, 0);
}

// Writes no pose itself. The pending flag makes the next Evaluate show this exact time without
// advancing, and the entry count lets WritePose notice that a setter changed the state under it.
void Animator::Enter(int state, double time) {
  m_state = state;
  m_time = std::max(0.0, time);
  m_entryPending = true;
  ++m_entries;
}

void Animator::OnEnable() {
  AnimationSystem::Get().Register(this);
  // The first enable keeps what the scene set up (a Play, parameters); later ones start over.
  if (m_everEnabled && !keepStateOnDisable) Restart();
  m_everEnabled = true;
}

void Animator::OnDisable() { AnimationSystem::Get().Unregister(this); }

void Animator::OnDestroy() { AnimationSystem::Get().Unregister(this); }

bool Animator::Play(std::string_view state, float normalizedTime) {
  const int index = m_controller ? m_controller->FindState(state) : -1;
  if (index < 0) {
    LogWarning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) + " has no state " +
               std::string(state));
    return false;
  }
  // The start is a fraction of the clip: 0.5 in a 2 s clip starts at 1 s. A state without a clip
  // has length 0 and starts at 0. Parameters keep their values.
  Enter(index, static_cast<double>(normalizedTime) * StateLength(index));
  return true;
}

// Returns -1 after logging, which the setters treat as nothing to do. The lookup is by name alone;
// `what` only words the warning.
int Animator::ParameterOrWarn(std::string_view name, const char* what) const {
  const int index = m_controller ? m_controller->FindParameter(name) : -1;
  if (index < 0 || static_cast<size_t>(index) >= m_values.size()) {
    LogWarning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) + " has no " + what + " " +
               std::string(name));
    return -1;
  }
  return index;
}

// The value stays set across frames until a transition that tests it is taken, or until
// ResetTrigger or Restart clears it.
void Animator::SetTrigger(std::string_view name) {
  const int i = ParameterOrWarn(name, "trigger");
  if (i >= 0) m_values[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = ParameterOrWarn(name, "trigger");
  if (i >= 0) m_values[static_cast<size_t>(i)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = ParameterOrWarn(name, "bool");
  if (i >= 0) m_values[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = m_controller ? m_controller->FindParameter(name) : -1;
  return i >= 0 && static_cast<size_t>(i) < m_values.size() && m_values[static_cast<size_t>(i)] != 0;
}

bool Animator::IsInState(std::string_view name) const {
  return m_controller && m_state < static_cast<int>(m_controller->states.size()) &&
         m_controller->states[static_cast<size_t>(m_state)].name == name;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  if (!m_controller || m_state >= static_cast<int>(m_controller->states.size())) return none;
  return m_controller->states[static_cast<size_t>(m_state)].name;
}

// Returns 0 for a missing clip, an invalid state or a negative length. Callers then treat the
// state as already finished.
double Animator::StateLength(int state) const {
  if (!m_controller || state < 0 || state >= static_cast<int>(m_controller->states.size())) return 0;
  const ClipPtr& clip = m_controller->states[static_cast<size_t>(state)].clip;
  return clip ? std::max(0.0f, clip->length) : 0.0;
}

float Animator::CurrentNormalizedTime() const {
  const double length = StateLength(m_state);
  if (length <= 0) return 1;
  // m_time is not wrapped for loops, so a 2 s loop after 5 s reports 2.5.
  double n = m_time / length;
  // Report a clip that ended a hair early (float frame times) as ended.
  const double whole = std::round(n);
  if (std::fabs(n - whole) * length < kEps) n = whole;
  return static_cast<float>(n);
}

void Animator::Update(float dt) {
  if (!IsActiveAndEnabled()) return;
  std::vector<PendingEvent> events;
  Evaluate(dt, events);
  // Sent after Evaluate has returned, so a handler may replace the controller or call Update again
  // without being deferred or ignored.
  SendEvents(events);
}

void Animator::Evaluate(float dt, std::vector<PendingEvent>& events) {
  // A setter that re-enters (a script's OnEnable calling Update) must not evaluate twice.
  if (m_evaluating || !m_controller || m_controller->states.empty()) return;
  if (m_state < 0 || m_state >= static_cast<int>(m_controller->states.size())) return;
  m_evaluating = true;
  const AnimatorController& controller = *m_controller;

  const int state = m_state;
  // The time before the step is the start of the window in which events fire.
  const double from = m_time;
  const bool entering = m_entryPending;
  if (entering) {
    m_entryPending = false;
  } else {
    // The clock counts whole microseconds; undoing the float's rounding of the frame length
    // lets a key authored at 0.3 s land on the frame whose time is 0.3 s.
    const double step = static_cast<double>(std::llround(static_cast<double>(dt) * 1e6)) * 1e-6;
    const double rate = static_cast<double>(controller.states[static_cast<size_t>(state)].speed) * speed;
    // A zero or negative rate holds the clock still, never running it backwards; the pose is still
    // written.
    if (rate > 0 && step > 0) m_time += step * rate;
  }

  // False means a setter entered another state. The events and transitions of the state just left
  // are skipped, and the new entry stays pending for the next pass.
  if (WritePose(state, m_time)) {
    CollectEvents(state, from, m_time, entering, events);
    const int t = FindTransition();
    if (t >= 0) {
      const AnimatorTransition& transition = controller.transitions[static_cast<size_t>(t)];
      for (const auto& c : transition.conditions) {
        // Consumes the triggers so that one SetTrigger causes one transition; bools keep their
        // values. The index is in range because ConditionsHold has already checked it.
        if (c.kind == AnimatorCondition::Kind::Trigger) m_values[static_cast<size_t>(c.parameter)] = 0;
      }
      // The new state's entry is evaluated now, so the frame that takes a transition already
      // shows the new state's first pose.
      Enter(transition.to, 0);
      // Cleared so the next frame advances instead of repeating the entry and its events. This
      // must come before WritePose: a setter there may call Play, whose own pending flag has to
      // survive.
      m_entryPending = false;
      if (WritePose(m_state, 0)) CollectEvents(m_state, 0, 0, true, events);
    }
  }

  // Must be cleared before SetController below, which would otherwise defer the same controller
  // again.
  m_evaluating = false;
  if (m_pendingController) {
    ControllerPtr next = std::move(*m_pendingController);
    m_pendingController.reset();
    SetController(std::move(next));
  }
}

bool Animator::WritePose(int state, double time) {
  const AnimatorState& s = m_controller->states[static_cast<size_t>(state)];
  if (!s.clip) return true;
  const AnimationClip& clip = *s.clip;
  // Bindings are made lazily, one list per state and one entry per track, so states that never
  // play cost no lookups.
  if (m_bindings.size() < m_controller->states.size()) m_bindings.resize(m_controller->states.size());
  auto& bindings = m_bindings[static_cast<size_t>(state)];
  if (bindings.size() != clip.tracks.size()) bindings.assign(clip.tracks.size(), Binding{});

  const float local = static_cast<float>(LocalTime(clip, time));
  // Compares the entry count, not the state index, because Play may re-enter the same state.
  const uint64_t entries = m_entries;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    Binding& b = bindings[i];
    // A track without a setter is looked up again on every pass, so an object that appears later
    // starts being animated.
    if (!b.set || b.target.Missing()) Resolve(b, track);
    if (!b.set) continue;
    b.set(track.Evaluate(local));
    // A setter can run scripts (SetActive) that call Play: that state's entry comes next pass.
    if (m_entries != entries) return false;
  }
  return true;
}

void Animator::Resolve(Binding& binding, const AnimationTrack& track) {
  // Cleared first so that any early return leaves a binding that WritePose skips. The warned flag
  // is kept, so a lookup failing every frame logs once.
  binding.set = nullptr;
  binding.target.Reset();
  GameObject* self = gameObject();
  GameObject* target = track.path.empty() ? self : self->Find(track.path);
  if (!target || target->IsDestroyed()) {
    if (!binding.warned) {
      binding.warned = true;
      LogWarning("Animator on " + self->Path() + ": no object at '" + track.path + "' for " + track.property);
    }
    return;
  }
  binding.set = ResolveAnimatableProperty(track.property, target);
  if (!binding.set) {
    if (!binding.warned) {
      binding.warned = true;
      LogWarning("Animator on " + self->Path() + ": " + target->Path() + " has no property " + track.property);
    }
    return;
  }
  binding.target = target;
}

void Animator::CollectEvents(int state, double from, double to, bool inclusive, std::vector<PendingEvent>& events) {
  const ClipPtr& clip = m_controller->states[static_cast<size_t>(state)].clip;
  if (!clip || clip->events.empty()) return;
  auto fire = [&](double at, const AnimationEvent& e) {
    const bool after = inclusive ? at >= from - kEps : at > from + kEps;
    if (after && at <= to + kEps) events.push_back({Ref<Animator>(this), e.name, e.arg});
  };
  const double length = clip->length;
  if (!clip->loop || length <= 0) {
    for (const auto& e : clip->events) fire(e.time, e);
    return;
  }
  // One pass per cycle the step touched; a huge step over a tiny loop fires its last cycles only.
  const double first = std::max(0.0, std::floor((from - kEps) / length));
  // For a 1 s loop stepping from 0.9 to 2.1, cycles 0 to 2 are tried: an event at 0.5 fires once,
  // at 1.5, and one at 0 fires twice, at 1 and 2.
  const double last = std::floor((to + kEps) / length);
  // At most 64 cycles are visited; with first = 0 and last = 100 the loop starts at 37.
  for (double cycle = std::max(first, last - 63); cycle <= last; cycle += 1) {
    for (const auto& e : clip->events) fire(cycle * length + e.time, e);
  }
}

// All conditions must hold, so an empty list passes, and an invalid parameter index blocks the
// transition. Triggers are only read here; Evaluate clears them.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    if (c.parameter < 0 || static_cast<size_t>(c.parameter) >= m_values.size()) return false;
    const bool set = m_values[static_cast<size_t>(c.parameter)] != 0;
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
      case AnimatorCondition::Kind::BoolTrue:
        if (!set) return false;
        break;
      case AnimatorCondition::Kind::BoolFalse:
        if (set) return false;
        break;
    }
  }
  return true;
}

int Animator::FindTransition() const {
  const auto& transitions = m_controller->transitions;
  const double length = StateLength(m_state);
  // Any-state transitions are tried first, so they win over the current state's own even when
  // listed later. Within a pass, list order decides.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < transitions.size(); ++i) {
      const AnimatorTransition& t = transitions[i];
      if (pass == 0) {
        if (t.from != AnimatorTransition::kAnyState) continue;
        // A bool condition would stay true and restart the current state every frame; a trigger is
        // consumed, so it may restart it once.
        if (t.to == m_state && !HasTrigger(t)) continue;
      } else if (t.from != m_state) {
        continue;
      }
      if (t.to < 0 || t.to >= static_cast<int>(m_controller->states.size())) continue;
      // With nothing to wait on, a transition waits for the clip's end rather than firing every frame.
      const std::optional<float> exit = t.exitTime ? t.exitTime : t.conditions.empty() ? std::optional<float>(1.0f)
                                                                                        : std::nullopt;
      // Exit times are fractions of the clip: 0.5 of a 2 s clip allows the transition from 1 s on,
      // and it stays allowed afterwards, also in later loops.
      if (exit && m_time + kEps < static_cast<double>(*exit) * length) continue;
      if (!ConditionsHold(t)) continue;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// ---- The system ----

AnimationSystem& AnimationSystem::Get() {
  // Never freed: animators unregister from their destructors, which may run during static
  // destruction (the runtime's own tree).
  static AnimationSystem* system = new AnimationSystem();
  return *system;
}

void AnimationSystem::Register(Animator* animator) {
  if (animator->m_slot >= 0) return;
  // Compacting moves entries, which would make a running pass skip some, so during a pass
  // newcomers are simply appended.
  if (!m_inPass && m_holes) Compact();
  animator->m_slot = static_cast<int>(m_animators.size());
  m_animators.push_back(animator);
}

void AnimationSystem::Unregister(Animator* animator) {
  if (animator->m_slot < 0) return;
  // Blanked instead of erased, so the other animators' slots and the index of a running pass stay
  // valid.
  m_animators[static_cast<size_t>(animator->m_slot)] = nullptr;
  animator->m_slot = -1;
  m_holes = true;
}

// Closes the gaps in place, keeping registration order, which is also the evaluation order. The
// write position never overtakes the read position.
void AnimationSystem::Compact() {
  size_t keep = 0;
  for (Animator* a : m_animators) {
    if (!a) continue;
    a->m_slot = static_cast<int>(keep);
    m_animators[keep++] = a;
  }
  m_animators.resize(keep);
  m_holes = false;
}

int AnimationSystem::AnimatorCount() const {
  int n = 0;
  for (const Animator* a : m_animators) n += a ? 1 : 0;
  return n;
}

void AnimationSystem::Animate(float dt) {
  if (m_inPass) return;
  if (m_holes) Compact();
  m_inPass = true;
  // Animators enabled during the pass (by an "active" track) wait for the next one.
  const size_t count = m_animators.size();
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time: a setter may register an animator and reallocate the list, or
    // unregister one and leave null here.
    Animator* a = m_animators[i];
    if (!a || !a->IsActiveAndEnabled()) continue;
    a->Evaluate(dt, m_events);
  }
  Tween::Advance(dt);
  m_inPass = false;
  if (m_holes) Compact();

  // Everything is written: now the handlers may run.
  std::vector<Animator::PendingEvent> events;
  // Taken out before sending, because a handler may call Animate or reset the system, and both
  // change m_events.
  events.swap(m_events);
  SendEvents(events);
  events.clear();
  if (m_events.empty()) m_events.swap(events);  // keep the capacity for the next frame
  Tween::RunCompletions();
}

void AnimationSystem::OnReset() {
  for (Animator* a : m_animators) {
    // Marks each animator as unregistered, so its later destructor does not index into the emptied
    // list.
    if (a) a->m_slot = -1;
  }
  m_animators.clear();
  m_holes = false;
  m_events.clear();
  Tween::KillAll();
}

}  // namespace engine

/*
 * Collects clip and controller descriptions call by call, then turns them into shared immutable
 * objects in Build. Clip calls write straight into a working AnimationClip, which Build copies,
 * sorts and bounds. Controller calls keep transitions and conditions by name, so they may mention
 * states or parameters that are added later; Build resolves those names to indices. Condition
 * calls attach to the most recently started transition, so the order of those calls matters.
 * Problems are logged and building carries on.
 */
#include "engine/anim/builder.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace engine {

// ---- Clips ----

ClipBuilder::TrackBuilder& ClipBuilder::TrackBuilder::Key(float time, float value, Ease ease) {
  // The track is looked up by index on each call because adding another track can reallocate the
  // vector, which would leave a stored pointer or reference dangling.
  m_clip->m_clip.tracks[m_track].keys.push_back({time, value, ease});
  return *this;
}

ClipBuilder::ClipBuilder(std::string name, float length) {
  m_clip.name = std::move(name);
  m_clip.length = length;
  // A negative length stays in the working clip only as a marker; Build replaces it in the copy
  // with a computed one.
  m_autoLength = length < 0;
}

ClipBuilder& ClipBuilder::Loop(bool loop) {
  m_clip.loop = loop;
  return *this;
}

ClipBuilder::TrackBuilder ClipBuilder::Track(std::string path, std::string property) {
  // Only warns: the track is added either way, and the check sees just the properties registered
  // at this moment. It must come before the push, which moves both strings away.
  if (!IsAnimatableProperty(property)) {
    LogWarning("Clip " + m_clip.name + ": no animatable property " + property + " (track on '" + path + "')");
  }
  m_clip.tracks.push_back({std::move(path), std::move(property), {}});
  return TrackBuilder(*this, m_clip.tracks.size() - 1);
}

ClipBuilder& ClipBuilder::Set(std::string path, std::string property, float value) {
  // One key is enough, since a track gives its first key's value before it and its last key's
  // value after it. The key sits at 0, so it adds nothing to an automatic length.
  return Track(std::move(path), std::move(property)).Key(0, value).Done();
}

ClipBuilder& ClipBuilder::Event(float time, std::string name) {
  m_clip.events.push_back({time, std::move(name), std::nullopt});
  return *this;
}

ClipBuilder& ClipBuilder::Event(float time, std::string name, std::string arg) {
  m_clip.events.push_back({time, std::move(name), std::move(arg)});
  return *this;
}

ClipPtr ClipBuilder::Build() const {
  // Working on a copy leaves the builder unchanged, so a later Build yields a separate clip and
  // clips already handed out are not affected.
  auto clip = std::make_shared<AnimationClip>(m_clip);
  // Keys may be given in any order; equal times keep their order (a jump at one instant).
  for (auto& track : clip->tracks) {
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
  // Relies on the sort above, which makes back() the latest key. Keys up to 0.6 and an event at
  // 0.8 give a length of 0.8; without keys or events it is 0.
  if (m_autoLength) {
    float length = 0;
    for (const auto& track : clip->tracks) {
      if (!track.keys.empty()) length = std::max(length, track.keys.back().time);
    }
    for (const auto& e : clip->events) length = std::max(length, e.time);
    clip->length = length;
  }
  for (auto& e : clip->events) {
    if (e.time < 0 || e.time > clip->length) {
      LogWarning("Clip " + clip->name + ": event " + e.name + " moved into the clip's 0.." +
                 std::to_string(clip->length));
      // In a clip of length 0.6, an event at 0.9 moves to 0.6. Clamping before the sort lets
      // events that land on the same time keep the order they were added in.
      e.time = std::clamp(e.time, 0.0f, clip->length);
    }
  }
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return clip;
}

// ---- Controllers ----

ControllerBuilder& ControllerBuilder::State(std::string name, ClipPtr clip, float speed) {
  for (const auto& s : m_states) {
    // The first state of a name wins, so a name maps to one index when Build resolves transitions.
    if (s.name == name) {
      LogError("Animator controller: state " + name + " added twice");
      return *this;
    }
  }
  m_states.push_back({std::move(name), std::move(clip), speed});
  return *this;
}

ControllerBuilder& ControllerBuilder::DefaultState(std::string name) {
  m_default = std::move(name);
  return *this;
}

ControllerBuilder& ControllerBuilder::Bool(std::string name, bool defaultValue) {
  m_params.push_back({std::move(name), ParameterType::Bool, defaultValue});
  return *this;
}

ControllerBuilder& ControllerBuilder::Trigger(std::string name) {
  m_params.push_back({std::move(name), ParameterType::Trigger, false});
  return *this;
}

ControllerBuilder& ControllerBuilder::Transition(std::string from, std::string to) {
  PendingTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  m_transitions.push_back(std::move(t));
  return *this;
}

ControllerBuilder& ControllerBuilder::TransitionFromAny(std::string to) {
  PendingTransition t;
  t.any = true;
  t.to = std::move(to);
  m_transitions.push_back(std::move(t));
  return *this;
}

// Returns the transition that conditions apply to, or null after logging, in which case the
// callers change nothing. The pointer is good only until another transition is added, as the
// vector may then reallocate.
ControllerBuilder::PendingTransition* ControllerBuilder::Last(const char* what) {
  if (m_transitions.empty()) {
    LogError(std::string("Animator controller: ") + what + " before any transition");
    return nullptr;
  }
  return &m_transitions.back();
}

ControllerBuilder& ControllerBuilder::WhenTrigger(std::string name) {
  if (auto* t = Last("WhenTrigger")) t->conditions.push_back({std::move(name), AnimatorCondition::Kind::Trigger});
  return *this;
}

ControllerBuilder& ControllerBuilder::WhenBool(std::string name, bool value) {
  if (auto* t = Last("WhenBool")) {
    t->conditions.push_back(
        {std::move(name), value ? AnimatorCondition::Kind::BoolTrue : AnimatorCondition::Kind::BoolFalse});
  }
  return *this;
}

ControllerBuilder& ControllerBuilder::AtEnd(float exitTime) {
  if (auto* t = Last("AtEnd")) t->exitTime = exitTime;
  return *this;
}

ControllerPtr ControllerBuilder::Build() const {
  auto c = std::make_shared<AnimatorController>();
  c->states = m_states;
  if (!m_default.empty()) {
    c->defaultState = c->FindState(m_default);
    if (c->defaultState < 0) {
      LogError("Animator controller: default state " + m_default + " is not a state");
      c->defaultState = 0;
    }
  }

  // Returns the index of the parameter, adding it if the name is new, or -1 if it exists with the
  // other type. A repeated declaration of the same type keeps the first default value.
  auto declare = [&](const std::string& name, ParameterType type, bool value) -> int {
    const int found = c->FindParameter(name);
    if (found >= 0) {
      if (c->parameters[static_cast<size_t>(found)].type != type) {
        LogError("Animator controller: parameter " + name + " used as both a trigger and a bool");
        return -1;
      }
      return found;
    }
    c->parameters.push_back({name, type, value});
    return static_cast<int>(c->parameters.size()) - 1;
  };
  // Explicit declarations go first so their defaults win: after Bool("x", true), a condition on x
  // finds that entry and its own false is ignored.
  for (const auto& p : m_params) declare(p.name, p.type, p.defaultValue);

  for (const auto& pending : m_transitions) {
    AnimatorTransition t;
    t.from = pending.any ? AnimatorTransition::kAnyState : c->FindState(pending.from);
    t.to = c->FindState(pending.to);
    // kAnyState is itself negative, so the sign of `from` alone cannot tell an any-state
    // transition from an unknown source name; the `any` flag decides.
    if ((!pending.any && t.from < 0) || t.to < 0) {
      LogError("Animator controller: transition " + (pending.any ? std::string("(any)") : pending.from) + " -> " +
               pending.to + " names an unknown state");
      continue;
    }
    bool ok = true;
    for (const auto& cond : pending.conditions) {
      const ParameterType type =
          cond.kind == AnimatorCondition::Kind::Trigger ? ParameterType::Trigger : ParameterType::Bool;
      const int index = declare(cond.parameter, type, false);
      if (index < 0) {
        ok = false;
        break;
      }
      t.conditions.push_back({cond.kind, index});
    }
    // The whole transition is dropped, because keeping it without the failed condition would let
    // it fire more readily than described. Parameters its earlier conditions declared remain in
    // the controller.
    if (!ok) continue;
    t.exitTime = pending.exitTime;
    c->transitions.push_back(std::move(t));
  }
  return c;
}

}  // namespace engine

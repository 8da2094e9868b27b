#pragma once
/// Keyframed clips, the animator that plays them through a small state machine, and the system
/// that advances every animator in the frame's animation phase.
///
/// A clip is a set of tracks, each driving one named property (engine/anim/property.hpp) of the
/// animator's object or of a descendant found by a relative path ("" = the object itself,
/// "Panel/Title" = a grandchild; inactive descendants count), plus events at given times. A
/// controller lists states (a clip and a speed), parameters (triggers and bools) and transitions
/// (on a trigger, on a bool's value, on the clip's end, from one state or from any state). Clips
/// and controllers are immutable once built and shared between animators (engine/anim/builder.hpp
/// builds them).
///
/// Per frame, AnimationSystem::Animate runs every enabled animator of an active object in
/// registration order: its state's time advances by dt × state speed × animator speed, the pose at
/// that time is written, then at most one transition is taken (whose new state's pose at its time
/// 0 is written at once). Events that the frame's time passed over are collected during the pass
/// and sent as named messages to each animator's object after every animator and tween has
/// written, so a handler may destroy objects, call Play or change parameters safely.
///
/// Timing rules:
///  - A state's first evaluation (after the animator is enabled, after Play, after a transition)
///    writes its pose at its start time without advancing, and fires events at exactly that time.
///  - Later evaluations fire events in (previous time, new time]. A looping clip fires its events
///    once per cycle; a non-looping clip holds its last pose after its end, and an event at exactly
///    its end fires once.
///  - A disabled animator (component disabled, object inactive or destroyed) writes nothing and
///    its time stands still. When it is enabled again it starts over from the default state at
///    time 0 with its parameters at their defaults (so a popup that is shown again plays its
///    opening again), unless `keepStateOnDisable` is set, in which case it carries on.
///  - Negative speeds count as 0: clips play forwards only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ease.hpp"
#include "engine/anim/property.hpp"
#include "engine/object.hpp"
#include "engine/runtime.hpp"

namespace engine {

// ---- Clips ----

struct Keyframe {
  float time = 0;
  float value = 0;
  /// How the value travels from the previous key to this one (ignored on the first key).
  Ease ease = Ease::Linear;
};

struct AnimationTrack {
  std::string path;      ///< relative to the animator's object; "" = the object itself
  std::string property;  ///< a registered property name
  std::vector<Keyframe> keys;  ///< sorted by time

  /// The value at clip time `t`: the first key's value before it, the last key's after it.
  float Evaluate(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string name;                ///< the message sent to the animator's object
  std::optional<std::string> arg;  ///< its string argument, if any
};

struct AnimationClip {
  std::string name;
  float length = 0;  ///< seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  ///< sorted by time, within 0..length
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// ---- Controllers ----

enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultValue = false;
};

struct AnimatorCondition {
  enum class Kind { Trigger, BoolTrue, BoolFalse };
  Kind kind = Kind::Trigger;
  int parameter = 0;  ///< index into AnimatorController::parameters
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState
  int to = 0;
  /// All must hold. Triggers among them are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  /// When set, the transition also waits until the state's normalized time reaches it (1 = the
  /// clip's end; for a looping clip, 2 = the end of the second cycle). A transition with neither
  /// conditions nor an exit time waits for the clip's end, rather than firing every frame.
  std::optional<float> exitTime;
};

struct AnimatorState {
  std::string name;
  ClipPtr clip;  ///< may be null: a state that writes nothing and lasts no time
  float speed = 1;
};

/// States, parameters and transitions. Transitions from any state are checked before those of
/// the current state, each group in the order it was added. A transition from any state to the
/// state already playing is taken only when it waits on a trigger (it restarts the state);
/// otherwise a bool that stays true would restart it every frame.
struct AnimatorController {
  std::vector<AnimatorState> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// ---- The animator ----

class AnimationSystem;

/// Plays a controller on its object. Parameters and Play may be changed from any phase; the
/// change shows in the next animation pass.
class Animator : public Component {
 public:
  explicit Animator(ControllerPtr controller = nullptr);
  ~Animator() override;

  /// Replaces the controller and starts its default state at time 0 (parameters at defaults).
  /// Called from a property setter in the middle of this animator's pass, it takes effect at
  /// the end of that pass.
  void SetController(ControllerPtr controller);
  const ControllerPtr& Controller() const { return m_controller; }

  /// Jumps to `state` at `normalizedTime` (0 = its start, 1 = its end). False (and a warning)
  /// for an unknown state.
  bool Play(std::string_view state, float normalizedTime = 0);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  /// False for an unknown parameter (or a trigger that is not set).
  bool GetBool(std::string_view name) const;

  bool IsInState(std::string_view name) const;
  /// "" without a controller.
  const std::string& CurrentStateName() const;
  /// The current state's time over its clip's length, counting cycles (1.5 = halfway through the
  /// second cycle). A state without length reads 1.
  float CurrentNormalizedTime() const;

  /// Multiplies every state's speed.
  float speed = 1;
  /// Keep the state, its time and the parameters while disabled instead of starting over.
  bool keepStateOnDisable = false;

  /// Advances this animator alone by `dt` seconds and sends its events (tools and tests; the
  /// game's animators are advanced by AnimationSystem). Does nothing while disabled.
  void Update(float dt);
  using Component::Update;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// A copy has the same controller, speed and flags, and starts its default state afresh.
  std::unique_ptr<Component> Clone() const override;

 private:
  friend class AnimationSystem;
  struct Binding {
    Ref<GameObject> target;
    PropertySetter set;
    bool warned = false;
  };
  struct PendingEvent {
    Ref<Animator> animator;
    std::string name;
    std::optional<std::string> arg;
  };

  void Evaluate(float dt, std::vector<PendingEvent>& events);
  void Restart();
  void Enter(int state, double time);
  /// Writes the pose of `state` at state time `time`. False when a setter changed this animator's
  /// state or controller (the rest of the pass is then skipped).
  bool WritePose(int state, double time);
  void Resolve(Binding& binding, const AnimationTrack& track);
  void CollectEvents(int state, double from, double to, bool inclusive, std::vector<PendingEvent>& events);
  int FindTransition() const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  double StateLength(int state) const;
  int ParameterOrWarn(std::string_view name, const char* what) const;

  ControllerPtr m_controller;
  std::optional<ControllerPtr> m_pendingController;  ///< set during this animator's own pass
  std::vector<std::vector<Binding>> m_bindings;     ///< per state, per track
  std::vector<uint8_t> m_values;                     ///< per parameter: bool value or trigger set
  int m_state = 0;
  double m_time = 0;          ///< seconds in the current state, after speed
  bool m_entryPending = true;  ///< the next evaluation is the state's first
  bool m_evaluating = false;
  bool m_everEnabled = false;
  uint64_t m_entries = 0;  ///< counts state entries, so a pose write can tell it was cut short
  int m_slot = -1;  ///< index in AnimationSystem's list, -1 when not registered
};

/// Advances every registered animator, then the tweens (engine/anim/tween.hpp), in the frame's
/// animation phase, and then sends the animation events and tween completions it collected.
/// The programs and the tests add it to the runtime:
///   engine::Runtime::Get().AddSystem(&engine::AnimationSystem::Get());
class AnimationSystem final : public System {
 public:
  /// The one instance; it lives for the whole process.
  static AnimationSystem& Get();

  void Animate(float dt) override;
  void OnReset() override;

  /// Animators enabled on active objects right now.
  int AnimatorCount() const;

 private:
  friend class Animator;
  AnimationSystem() = default;
  void Register(Animator* animator);
  void Unregister(Animator* animator);
  void Compact();

  std::vector<Animator*> m_animators;  ///< null where one left during a pass
  bool m_holes = false;
  bool m_inPass = false;
  std::vector<Animator::PendingEvent> m_events;
};

}  // namespace engine

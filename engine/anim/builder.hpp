#pragma once
/// Fluent builders for animation clips and animator controllers, for scene code:
///
///   auto close = ClipBuilder("CoverClose", 0.6f)
///                    .Track("Left", "anchoredPosition.x").Key(0, -1080).Key(0.6f, 0, Ease::OutBack).Done()
///                    .Event(0.6f, "CoverClosed")
///                    .Build();
///   auto controller = ControllerBuilder()
///                         .State("Open", open).State("Close", close)
///                         .Transition("Open", "Close").WhenBool("bClose", true)
///                         .Transition("Close", "Open").WhenBool("bClose", false)
///                         .Build();
///   cover->AddComponent<Animator>(controller);
///
/// A TrackBuilder refers to its ClipBuilder: use it within the same expression (or while the
/// ClipBuilder lives). Mistakes (a transition to an unknown state, a condition outside a
/// transition, a parameter used as both kinds, an unknown property) are logged as errors or
/// warnings when they are made or at Build(); the offending piece is left out.
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.hpp"

namespace engine {

class ClipBuilder {
 public:
  class TrackBuilder {
   public:
    /// A key at `time`; `ease` shapes the way from the previous key to this one.
    TrackBuilder& Key(float time, float value, Ease ease = Ease::Linear);
    /// A key for a discrete property (a sprite index, a flag): the value jumps at `time`.
    TrackBuilder& KeyInt(float time, int value) { return Key(time, static_cast<float>(value), Ease::Constant); }
    /// Back to the clip.
    ClipBuilder& Done() { return *m_clip; }

   private:
    friend class ClipBuilder;
    TrackBuilder(ClipBuilder& clip, size_t track) : m_clip(&clip), m_track(track) {}
    ClipBuilder* m_clip;
    size_t m_track;
  };

  /// A clip of `length` seconds; a negative length means "up to the last key or event".
  explicit ClipBuilder(std::string name, float length = -1);

  ClipBuilder& Loop(bool loop = true);
  /// A track on the object at `path` ("" = the animator's own object).
  TrackBuilder Track(std::string path, std::string property);
  /// A track that holds one value for the whole clip: poses of still states.
  ClipBuilder& Set(std::string path, std::string property, float value);
  /// Sends `name` to the animator's object when the clip passes `time`.
  ClipBuilder& Event(float time, std::string name);
  ClipBuilder& Event(float time, std::string name, std::string arg);

  ClipPtr Build() const;

 private:
  AnimationClip m_clip;
  bool m_autoLength = false;
};

class ControllerBuilder {
 public:
  /// Adds a state. The first state added is the default one unless DefaultState says otherwise.
  ControllerBuilder& State(std::string name, ClipPtr clip, float speed = 1);
  ControllerBuilder& DefaultState(std::string name);

  /// Declares parameters. Parameters named only by conditions are declared by them (bools as
  /// false).
  ControllerBuilder& Bool(std::string name, bool defaultValue = false);
  ControllerBuilder& Trigger(std::string name);

  /// Starts a transition; the conditions that follow belong to it. A transition given no
  /// condition and no exit time waits for the clip's end.
  ControllerBuilder& Transition(std::string from, std::string to);
  ControllerBuilder& TransitionFromAny(std::string to);
  ControllerBuilder& WhenTrigger(std::string name);
  ControllerBuilder& WhenBool(std::string name, bool value);
  /// Waits for the state's normalized time `exitTime` (1 = the clip's end).
  ControllerBuilder& AtEnd(float exitTime = 1);

  ControllerPtr Build() const;

 private:
  struct Param {
    std::string name;
    ParameterType type;
    bool defaultValue;
  };
  struct Condition {
    std::string parameter;
    AnimatorCondition::Kind kind;
  };
  struct PendingTransition {
    std::string from;  ///< "" with `any`
    bool any = false;
    std::string to;
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
  };
  PendingTransition* Last(const char* what);

  std::vector<AnimatorState> m_states;
  std::vector<Param> m_params;
  std::vector<PendingTransition> m_transitions;
  std::string m_default;
};

}  // namespace engine

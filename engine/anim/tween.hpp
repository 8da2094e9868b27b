#pragma once
/// Tweens: hand-made moves for scripts, from the current value to a target over some seconds.
///
///   engine::Tween::Move(star, {0, 2, 0}, 0.4f, engine::Ease::OutBack).OnComplete([] { ... });
///   auto fade = engine::Tween::Value(1, 0, 0.3f, engine::Ease::Linear, [this](float a) { m_alpha = a; })
///                   .LinkTo(gameObject());
///   co_await engine::Wait(fade.Duration());  // resumes once the fade has finished
///
/// Tweens advance in the frame's animation phase (AnimationSystem::Animate, after the
/// animators, so a tween wins over a clip driving the same property). A tween made before that
/// phase (in Update, a sequence or a delayed call) takes its first step in the same frame, so a
/// Wait of its Duration() begun in the same frame resumes after its last step at a steady frame
/// rate. A tween made later in a frame starts in the next one. Start values (Move, Scale, Rotate,
/// AnchoredMove) are read when the tween starts, after its delay.
///
/// A tween dies silently (no completion) when its target or the object it is linked to is
/// destroyed, or when it is killed. Completion callbacks run after the animation pass has written
/// everything, once per tween. Tweens keep running while their target is inactive. A Value tween
/// whose callback captures a script should be linked to that script's object. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/ease.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"

namespace engine {

struct TweenData;

/// A weak handle to a tween; empty handles (from a null target) do nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  /// Not yet finished, killed or dead with its target.
  bool IsActive() const;
  /// Seconds from the tween's creation to its end: delay + duration (0 for an empty handle).
  float Duration() const;
  /// Called once when the tween reaches its end (not when killed or dead with its target).
  TweenHandle& OnComplete(std::function<void()> done);
  /// Waits `seconds` before starting (call before the tween starts).
  TweenHandle& Delay(float seconds);
  /// Dies with `object` too; KillTweensOf(object) kills it as well.
  TweenHandle& LinkTo(GameObject* object);
  /// Stops the tween. With `complete`, first writes its end value and runs its completion now.
  void Kill(bool complete = false);

  /// Engine use (the tween's data is private to the tween code).
  explicit TweenHandle(std::weak_ptr<TweenData> data) : m_data(std::move(data)) {}

 private:
  friend class Tween;
  std::weak_ptr<TweenData> m_data;
};

class Tween {
 public:
  /// Local position.
  static TweenHandle Move(GameObject* target, Vec3 to, float seconds, Ease ease = Ease::Linear);
  /// Local scale.
  static TweenHandle Scale(GameObject* target, Vec3 to, float seconds, Ease ease = Ease::Linear);
  /// x and y together; z stays as it is.
  static TweenHandle Scale(GameObject* target, float uniform, float seconds, Ease ease = Ease::Linear) {
    return Scale(target, Vec3{uniform, uniform, target ? target->transform.scale.z : 1}, seconds, ease);
  }
  /// Rotation about z, degrees (no wrapping: 0 to 360 turns once).
  static TweenHandle Rotate(GameObject* target, float toDegrees, float seconds, Ease ease = Ease::Linear);
  /// The UI rectangle's anchored position.
  static TweenHandle AnchoredMove(GameObject* target, Vec2 to, float seconds, Ease ease = Ease::Linear);
  /// Any animatable property (engine/anim/property.hpp) from `from` to `to`. Properties cannot be
  /// read back, hence the explicit start. Dies (with a warning) if the target lacks it at start.
  static TweenHandle Property(GameObject* target, std::string_view property, float from, float to, float seconds,
                              Ease ease = Ease::Linear);
  /// Calls `onUpdate` with a value from `from` to `to` at every step (the last with exactly `to`).
  static TweenHandle Value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate);

  /// Kills every tween on `target` or linked to it. Returns how many.
  static int KillTweensOf(GameObject* target, bool complete = false);
  static void KillAll();
  /// Tweens not yet finished.
  static int ActiveCount();

  // ---- Engine use: AnimationSystem calls these in the animation phase ----
  /// Steps every live tween by `dt` seconds.
  static void Advance(float dt);
  /// Runs the completions of tweens that finished in the last Advance.
  static void RunCompletions();
};

inline int KillTweensOf(GameObject* target) { return Tween::KillTweensOf(target); }

}  // namespace engine

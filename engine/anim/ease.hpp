#pragma once
/// Easing curves shared by animation clips and tweens.
namespace engine {

/// How a value travels between two keys (or over a tween). `t` goes 0..1; the result is 0 at
/// the start and 1 at the end, and may overshoot in between (OutBack).
enum class Ease {
  Linear,
  In,        ///< slow start (quadratic)
  Out,       ///< slow end (quadratic)
  InOut,     ///< slow start and end (cubic)
  OutBack,   ///< overshoots past the end and settles back: pops and bounces
  Constant,  ///< holds the start value until the very end: steps, sprite swaps, on/off
};

/// The eased fraction for `t` in 0..1 (clamped).
inline float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOut: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = -2 * t + 2;
      return 1 - u * u * u / 2;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1;
      const float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::Constant:
      return 0;
  }
  return t;
}

}  // namespace engine

/*
 * Computes each easing curve as a closed formula of t, without clamping it, and leaves the
 * piecewise bounce to a helper.
 */
#include "platform/core/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Four parabolas of equal steepness; as n is d squared, neighbouring arcs meet at exactly 1. For t
// = 0.5 the second arc applies: t becomes about -0.045 and the result about 0.766.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float back = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f + 4.0f * (t - 1.0f) * (t - 1.0f) * (t - 1.0f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(pi * t));
    case Ease::InBack:
      return t * t * ((back + 1.0f) * t - back);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((back + 1.0f) * u + back) + 1.0f;
    }
    case Ease::OutElastic:
      // The formula ends near 1.0005 at t = 1, so the end points are returned directly to finish
      // exactly on target.
      if (t <= 0.0f || t >= 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    case Ease::OutBounce:
      return BounceOut(t);
  }
  return t;
}

}  // namespace engine

#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InOutSine,
  InBack,
  OutBack,
  OutElastic,
  OutBounce,
};

// Maps linear progress t in [0, 1] through the easing curve (Back and Elastic overshoot).
float Evaluate(Ease ease, float t);

}  // namespace engine

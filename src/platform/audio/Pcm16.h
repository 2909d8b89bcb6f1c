#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// 16-bit samples, as clips hold them: a float sample x in [-1, 1) is stored as x * 32768,
// rounded and clamped. Reading multiplies by 1/32768 (a power of two, so exact), which gives
// back exactly the float a 16-bit file decodes to.
struct Pcm16 {
  static constexpr float kToFloat = 1.0f / 32768.0f;

  static float ToFloat(int16_t s) { return static_cast<float>(s) * kToFloat; }
  // Out-of-range values clamp to the extremes; NaN becomes silence.
  static int16_t FromFloat(float x);

  static void ToFloat(const int16_t* in, float* out, size_t count);
  static void FromFloat(const float* in, int16_t* out, size_t count);
};

}  // namespace engine

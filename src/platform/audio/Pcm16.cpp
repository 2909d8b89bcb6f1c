#include "platform/audio/Pcm16.h"

namespace engine {

int16_t Pcm16::FromFloat(float x) {
  constexpr float kMax = 32767.0f / 32768.0f;
  if (x != x) return 0;  // NaN
  if (x >= kMax) return 32767;
  if (x <= -1.0f) return -32768;
  // Round half away from zero; a value read from a 16-bit file comes back as itself.
  const float scaled = x * 32768.0f;
  return static_cast<int16_t>(static_cast<int32_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f)));
}

void Pcm16::ToFloat(const int16_t* __restrict in, float* __restrict out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(in[i]) * kToFloat;
}

void Pcm16::FromFloat(const float* in, int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = FromFloat(in[i]);
}

}  // namespace engine

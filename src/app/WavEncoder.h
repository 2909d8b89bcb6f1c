#pragma once

#include <cstdint>
#include <vector>

// The bytes of a take's file: a 44-byte RIFF/WAVE header for 16-bit PCM, then the samples as
// signed 16-bit little-endian values, interleaved as given.
class WavEncoder {
 public:
  static constexpr int kHeaderBytes = 44;

  // Each float s becomes s × 32767 truncated toward zero, so 1.0 gives 32767 and -1.0 gives
  // -32767. Samples beyond -1…1 (capture devices can overshoot) are clamped first, so they
  // never wrap to the opposite sign; a NaN becomes silence.
  static std::vector<uint8_t> Encode(const std::vector<float>& samples, int channels, int sampleRate);
  static int16_t ToPcm16(float sample);
};

#pragma once

#include <cstdint>

namespace music {

// A small deterministic generator (xorshift64*), so every build makes the same noise.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (state_ == 0) state_ = 1;
  }
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

 private:
  uint64_t state_;
};

}  // namespace music

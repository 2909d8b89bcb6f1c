#pragma once

namespace engine {

// Peak limiter on the stereo master bus, without look-ahead: the gain drops at once to keep
// every output sample within the ceiling, holds while the peaks go on and recovers slowly,
// so a loud passage is turned down as a whole instead of being clipped. Below the ceiling the
// gain is exactly 1: normal levels pass untouched.
class MasterLimiter {
 public:
  explicit MasterLimiter(int sampleRate);

  static constexpr float kCeiling = 0.8912509f;  // -1 dBFS

  // Limits `frames` interleaved stereo frames in place.
  void Process(float* stereo, int frames);
  float gain() const { return gain_; }

 private:
  float envelope_ = 0.0f;  // held peak level
  float gain_ = 1.0f;
  int hold_ = 0;
  int holdFrames_;
  float envelopeRelease_;  // per-frame decay of the held peak after the hold
  float gainRelease_;      // per-frame approach of the gain to its target when rising
};

}  // namespace engine

#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kHoldSeconds = 0.02f;     // longer than one period of a 50 Hz bass note
constexpr float kReleaseSeconds = 0.25f;  // time constant of the recovery

float BlockPeak(const float* x, int count) {
  float peak = 0.0f;
  for (int i = 0; i < count; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}
}  // namespace

MasterLimiter::MasterLimiter(int sampleRate)
    : holdFrames_(static_cast<int>(kHoldSeconds * static_cast<float>(sampleRate))),
      envelopeRelease_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))),
      gainRelease_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MasterLimiter::Process(float* stereo, int frames) {
  // Fully recovered and nothing above the ceiling: unity gain, nothing to do.
  if (gain_ >= 1.0f && envelope_ <= kCeiling && BlockPeak(stereo, frames * 2) <= kCeiling) return;
  for (int i = 0; i < frames; ++i) {
    float* frame = stereo + 2 * i;
    const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    if (peak >= envelope_) {
      envelope_ = peak;
      hold_ = holdFrames_;
    } else if (hold_ > 0) {
      --hold_;
    } else {
      envelope_ = std::max(peak, envelope_ * envelopeRelease_);
    }
    const float target = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
    // Down at once (no sample may pass the ceiling), up smoothly.
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * gainRelease_;
    if (gain_ > 0.99999f && target >= 1.0f) gain_ = 1.0f;
    frame[0] *= gain_;
    frame[1] *= gain_;
  }
}

}  // namespace engine

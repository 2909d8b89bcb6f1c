/*
 * Mixes, folds and measures pairs of equally long sample channels. Mono signals are panned and
 * added to what is already there, so layers build up in place, while folding and interleaving
 * return new data.
 */
#include "music/StereoBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace music {

namespace {
// Equal-power pan gains, both 1 in the middle.
std::pair<float, float> PanGains(float gain, float pan) {
  // Maps pan -1..1 to a quarter circle. Hard left gives gains of about 1.414 and 0, and the middle
  // gives 1 and 1, because the square root of 2 cancels the cosine of 45 degrees.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  return {gain * static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
          gain * static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
}
}  // namespace

void StereoBuffer::AddMonoAround(const std::vector<float>& mono, long long start, float gain, float pan) {
  const auto [gl, gr] = PanGains(gain, pan);
  const auto n = static_cast<long long>(frames());
  // The remainder below needs a nonzero length.
  if (n == 0) return;
  // Also wraps negative starts: -3 in a 10-frame loop becomes frame 7. A signal longer than the
  // loop goes round again and adds onto itself.
  auto pos = static_cast<size_t>(((start % n) + n) % n);
  for (float s : mono) {
    left_[pos] += gl * s;
    right_[pos] += gr * s;
    if (++pos == frames()) pos = 0;
  }
}

void StereoBuffer::AddMono(const std::vector<float>& mono, size_t offset, float gain, float pan) {
  const auto [gl, gr] = PanGains(gain, pan);
  // Checked first because the unsigned subtraction below would wrap for an offset past the end.
  if (offset >= frames()) return;
  const size_t n = std::min(mono.size(), frames() - offset);
  for (size_t i = 0; i < n; ++i) {
    left_[offset + i] += gl * mono[i];
    right_[offset + i] += gr * mono[i];
  }
}

void StereoBuffer::Add(const StereoBuffer& other, float gain) {
  // Only the shared length is mixed; this buffer never grows.
  const size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    left_[i] += gain * other.left_[i];
    right_[i] += gain * other.right_[i];
  }
}

void StereoBuffer::Scale(float gain) {
  for (float& s : left_) s *= gain;
  for (float& s : right_) s *= gain;
}

StereoBuffer StereoBuffer::Folded(size_t loopFrames) const {
  StereoBuffer out(loopFrames);
  for (size_t i = 0; i < frames(); ++i) {
    // Wraps as often as needed: with a 4-frame loop, frame 9 lands on frame 1. loopFrames must not
    // be 0 if there are frames to fold.
    out.left_[i % loopFrames] += left_[i];
    out.right_[i % loopFrames] += right_[i];
  }
  return out;
}

float StereoBuffer::Peak() const {
  float peak = 0.0f;
  for (size_t i = 0; i < frames(); ++i) peak = std::max({peak, std::fabs(left_[i]), std::fabs(right_[i])});
  return peak;
}

std::vector<float> StereoBuffer::Interleaved() const {
  std::vector<float> out(2 * frames());
  for (size_t i = 0; i < frames(); ++i) {
    out[2 * i] = left_[i];
    out[2 * i + 1] = right_[i];
  }
  return out;
}

StereoBuffer StereoBuffer::FromInterleaved(const std::vector<float>& samples) {
  // An odd last sample has no partner and is dropped.
  StereoBuffer out(samples.size() / 2);
  for (size_t i = 0; i < out.frames(); ++i) {
    out.left_[i] = samples[2 * i];
    out.right_[i] = samples[2 * i + 1];
  }
  return out;
}

}  // namespace music

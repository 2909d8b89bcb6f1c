/*
 * Update finds the peak of the newest captured frames, FromPeak turns it into a meter value, and
 * level_ carries that value between calls so that it can fall gradually.
 */
#include "recording/InputLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/Pcm16.h"
#include "platform/audio/SoundClip.h"

float InputLevel::FromPeak(float peak) {
  // Written as a negation so that NaN gives 0 too.
  if (!(peak > 0.0f)) return 0.0f;
  const float db = 20.0f * std::log10(std::min(peak, 1.0f));
  // A peak of 0.1 is -20 dB, which gives 1 - 20/48, about 0.58.
  return std::clamp(1.0f - db / kFloorDb, 0.0f, 1.0f);
}

float InputLevel::Update(const engine::SoundClip& clip, int position, float deltaSeconds) {
  const int channels = clip.channels();
  const int window = std::max(1, static_cast<int>(kWindowSeconds * static_cast<float>(clip.frequency())));
  const int end = std::clamp(position, 0, clip.frames());
  const int begin = std::max(0, end - window);
  int peak = 0;
  const int16_t* data = clip.pcm();
  for (int i = begin * channels; i < end * channels; ++i) peak = std::max(peak, std::abs(static_cast<int>(data[i])));
  const float target = FromPeak(static_cast<float>(peak) * engine::Pcm16::kToFloat);
  level_ = target >= level_ ? target : std::max(target, level_ - kFallPerSecond * deltaSeconds);
  return level_;
}

/*
 * Plays a decoded sound file as if it were microphone input. Open does all the heavy work, leaving
 * mono samples at the capture rate in samples_, and Read copies out as many as its clock says the
 * frame lasts. Each successful Open starts again at the first sample with a new clock.
 */
#include "platform/audio/FileCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundFileDecoder.h"

namespace engine {

bool FileCapture::Open(const std::string& /*device*/, int frequency, std::string& error) {
  if (frequency <= 0) {
    error = "no capture rate";
    return false;
  }
  SoundFileDecoder::Result decoded = SoundFileDecoder::Decode(path_, false);
  if (!decoded.clip) {
    error = decoded.error;
    return false;
  }
  const SoundClip& clip = *decoded.clip;
  const int ch = clip.channels();
  std::vector<float> mono(static_cast<size_t>(clip.frames()));
  for (int f = 0; f < clip.frames(); ++f) {
    float sum = 0.0f;
    for (int c = 0; c < ch; ++c)
      sum += clip.sample(static_cast<size_t>(f) * static_cast<size_t>(ch) + static_cast<size_t>(c));
    mono[static_cast<size_t>(f)] = sum / static_cast<float>(ch);
  }
  if (clip.frequency() == frequency) {
    mono.resize(std::min(mono.size(), static_cast<size_t>(kMaxSeconds * frequency)));
    samples_ = std::move(mono);
  } else {
    // Linear interpolation to the capture rate.
    const double step = static_cast<double>(clip.frequency()) / frequency;
    // Counts the output positions that do not pass the last input sample: 5 samples at 22050 Hz
    // read at 44100 Hz give step 0.5 and floor(4 / 0.5) + 1 = 9, the last at position 4.
    const auto full = std::floor((static_cast<double>(mono.size()) - 1.0) / step) + 1.0;
    const auto count = static_cast<size_t>(std::min(full, kMaxSeconds * frequency));
    samples_.resize(count);
    for (size_t i = 0; i < count; ++i) {
      const double pos = static_cast<double>(i) * step;
      const auto i0 = static_cast<size_t>(pos);
      // At the last sample there is no right neighbour, so it is blended with itself.
      const size_t i1 = std::min(i0 + 1, mono.size() - 1);
      const auto t = static_cast<float>(pos - static_cast<double>(i0));
      samples_[i] = mono[i0] + (mono[i1] - mono[i0]) * t;
    }
  }
  next_ = 0;
  clock_ = SampleClock(frequency, fixedFps_);
  return true;
}

size_t FileCapture::Read(float* out, size_t max, double seconds) {
  const size_t n = std::min(static_cast<size_t>(clock_.Next(seconds)), max);
  // Past the end next_ stays put and zeros are written, but they still count in the result, so a
  // recording keeps advancing through the silence.
  for (size_t i = 0; i < n; ++i) out[i] = next_ < samples_.size() ? samples_[next_++] : 0.0f;
  return n;
}

}  // namespace engine

#include "platform/audio/SoundClip.h"

#include <algorithm>

namespace engine {

SoundClip::SoundClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)),
      frames_(std::max(frames, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      data_(std::make_shared<Samples>(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f)) {}

SoundClip::SoundClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : name_(std::move(name)), channels_(std::max(channels, 1)), frequency_(std::max(frequency, 1)) {
  frames_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels_));
  interleaved.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
  data_ = std::make_shared<Samples>(std::move(interleaved));
}

long long SoundClip::OutputFrames(int outputRate) const {
  if (frequency_ == outputRate) return frames_;
  // The resampler steps frequency/outputRate source frames per output frame and stops once
  // the read position passes the last frame: ceil(frames * outputRate / frequency).
  const long long num = static_cast<long long>(frames_) * outputRate;
  return (num + frequency_ - 1) / frequency_;
}

bool SoundClip::GetData(float* out, size_t count, int offsetFrames) const {
  const size_t total = data_->size();
  if (total == 0 || offsetFrames < 0) return false;
  size_t at = (static_cast<size_t>(offsetFrames) % static_cast<size_t>(frames_)) * static_cast<size_t>(channels_);
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(count - done, total - at);
    std::copy_n(data_->data() + at, n, out + done);
    done += n;
    at = 0;
  }
  return true;
}

bool SoundClip::SetData(const float* in, size_t count, int offsetFrames) {
  const size_t total = data_->size();
  if (total == 0 || offsetFrames < 0) return false;
  // Another owner (a playing voice) keeps the old block; this clip takes a private copy.
  if (data_.use_count() > 1) data_ = std::make_shared<Samples>(*data_);
  size_t at = (static_cast<size_t>(offsetFrames) % static_cast<size_t>(frames_)) * static_cast<size_t>(channels_);
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(count - done, total - at);
    std::copy_n(in + done, n, data_->data() + at);
    done += n;
    at = 0;
  }
  return true;
}

}  // namespace engine

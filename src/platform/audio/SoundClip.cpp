/*
 * Holds a clip's samples as one shared 16-bit block and converts to and from float at the edges.
 * The constructors clamp channels and rate to at least 1 and keep the block at exactly frames_ *
 * channels_ samples, which the copying loops rely on. Voices share that block through shared(), so
 * SetData replaces it with a copy before writing while someone else holds it.
 */
#include "platform/audio/SoundClip.h"

#include <algorithm>

#include "platform/audio/Pcm16.h"

namespace engine {

SoundClip::SoundClip(std::string name, int frames, int channels, int frequency)
    : name_(std::move(name)),
      frames_(std::max(frames, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      data_(std::make_shared<Samples>(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), int16_t{0})) {}

SoundClip::SoundClip(std::string name, const std::vector<float>& interleaved, int channels, int frequency)
    : SoundClip(std::move(name), static_cast<int>(interleaved.size() / static_cast<size_t>(std::max(channels, 1))),
                channels, frequency) {
  Pcm16::FromFloat(interleaved.data(), data_->data(), data_->size());
}

// An incomplete last frame is cut off: 7 stereo samples give 3 frames, and the block shrinks to 6.
SoundClip::SoundClip(std::string name, Samples interleaved, int channels, int frequency)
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
  // Adding frequency_ - 1 makes the integer division round up: 100 frames at 48000 Hz played at
  // 44100 Hz are 91.875 frames, so 92.
  return (num + frequency_ - 1) / frequency_;
}

bool SoundClip::GetData(float* out, size_t count, int offsetFrames) const {
  const size_t total = data_->size();
  if (total == 0 || offsetFrames < 0) return false;
  // A non-empty block means frames_ is above zero, so the modulo is defined. With 4 stereo frames,
  // offset 5 wraps to frame 1, sample 2; a count of 10 then copies 6 samples up to the end and 4
  // from the start.
  size_t at = (static_cast<size_t>(offsetFrames) % static_cast<size_t>(frames_)) * static_cast<size_t>(channels_);
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(count - done, total - at);
    Pcm16::ToFloat(data_->data() + at, out + done, n);
    done += n;
    at = 0;
  }
  return true;
}

std::vector<float> SoundClip::GetData() const {
  std::vector<float> out(data_->size());
  Pcm16::ToFloat(data_->data(), out.data(), out.size());
  return out;
}

float SoundClip::sample(size_t index) const { return Pcm16::ToFloat((*data_)[index]); }

bool SoundClip::SetData(const float* in, size_t count, int offsetFrames) {
  const size_t total = data_->size();
  if (total == 0 || offsetFrames < 0) return false;
  // Another owner (a playing voice) keeps the old block; this clip takes a private copy.
  if (data_.use_count() > 1) data_ = std::make_shared<Samples>(*data_);
  size_t at = (static_cast<size_t>(offsetFrames) % static_cast<size_t>(frames_)) * static_cast<size_t>(channels_);
  for (size_t done = 0; done < count;) {
    const size_t n = std::min(count - done, total - at);
    Pcm16::FromFloat(in + done, data_->data() + at, n);
    done += n;
    at = 0;
  }
  return true;
}

}  // namespace engine

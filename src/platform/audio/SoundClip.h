#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples (see Pcm16) with their frame count, channel count
// and rate; half the memory of float samples, converted to float as they are read and mixed.
// The sample block is shared with the mixer while a voice plays it; writing into a clip that
// is playing copies the block first, so the audio thread never sees a sample change under it.
class SoundClip {
 public:
  using Samples = std::vector<int16_t>;

  SoundClip(std::string name, int frames, int channels, int frequency);
  // Float samples in [-1, 1] (louder ones clamp to the ends).
  SoundClip(std::string name, const std::vector<float>& interleaved, int channels, int frequency);
  SoundClip(std::string name, Samples interleaved, int channels, int frequency);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int frames() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return frames_ * channels_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
  // The clip's length in frames of the given output rate (how long it plays there).
  long long OutputFrames(int outputRate) const;

  // Copies samples from frame `offsetFrames` on into `out` (all of it, or as many as fit);
  // reading past the end wraps around to the start, as a looping reader expects.
  bool GetData(float* out, size_t count, int offsetFrames) const;
  std::vector<float> GetData() const;
  // Writes interleaved samples from frame `offsetFrames` on, wrapping at the end; values
  // outside [-1, 1] clamp.
  bool SetData(const float* in, size_t count, int offsetFrames);
  // Sample `index` of the interleaved data, as a float.
  float sample(size_t index) const;
  const int16_t* pcm() const { return data_->data(); }

  // The sample block as the mixer holds it while it plays the clip.
  std::shared_ptr<const Samples> shared() const { return data_; }

 private:
  std::string name_;
  int frames_ = 0;
  int channels_ = 1;
  int frequency_ = 44100;
  std::shared_ptr<Samples> data_;
};

}  // namespace engine

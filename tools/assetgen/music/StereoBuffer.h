#pragma once

#include <cstddef>
#include <vector>

namespace music {

// Two channels of float samples at the song's sample rate.
class StereoBuffer {
 public:
  explicit StereoBuffer(size_t frames = 0) : left_(frames, 0.0f), right_(frames, 0.0f) {}

  size_t frames() const { return left_.size(); }
  std::vector<float>& left() { return left_; }
  std::vector<float>& right() { return right_; }
  const std::vector<float>& left() const { return left_; }
  const std::vector<float>& right() const { return right_; }

  // Adds a mono signal from `offset` on, panned (-1 left .. 1 right, equal power); what falls
  // past the end is dropped.
  void AddMono(const std::vector<float>& mono, size_t offset, float gain, float pan);
  // The same for a repeating buffer: a start before 0 or a tail past the end wraps around,
  // as when the loop plays over and over.
  void AddMonoAround(const std::vector<float>& mono, long long start, float gain, float pan);
  void Add(const StereoBuffer& other, float gain);
  void Scale(float gain);
  // A buffer of `loopFrames` in which everything past the loop's end is added back onto its
  // start: the loop as it sounds when it repeats, tails included.
  StereoBuffer Folded(size_t loopFrames) const;
  float Peak() const;
  // Interleaved L R L R ..., as sound files store it.
  std::vector<float> Interleaved() const;
  static StereoBuffer FromInterleaved(const std::vector<float>& samples);

 private:
  std::vector<float> left_;
  std::vector<float> right_;
};

}  // namespace music

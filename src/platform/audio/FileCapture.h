#pragma once

#include <string>
#include <vector>

#include "platform/audio/CaptureSource.h"
#include "platform/audio/SampleClock.h"

namespace engine {

// A microphone that hears a sound file: decoded once, mixed down to mono and converted to
// the asked rate, then handed out in step with game time (each frame exactly its duration
// of samples), followed by silence. At most kMaxSeconds of the file are heard: the feed of a
// take of a few seconds never needs more, and a file with an absurd rate stays small.
class FileCapture : public CaptureSource {
 public:
  static constexpr double kMaxSeconds = 600.0;

  FileCapture(std::string path, int fixedFps) : path_(std::move(path)), fixedFps_(fixedFps) {}

  bool Open(const std::string& device, int frequency, std::string& error) override;
  void Close() override { samples_.clear(); }
  size_t Read(float* out, size_t max, double seconds) override;

 private:
  std::string path_;
  int fixedFps_;
  std::vector<float> samples_;
  size_t next_ = 0;
  SampleClock clock_{44100, 0};
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Where microphone samples come from: mono float at the rate asked for at Open.
class CaptureSource {
 public:
  virtual ~CaptureSource() = default;
  // False with the reason in `error` when capture cannot start.
  virtual bool Open(const std::string& device, int frequency, std::string& error) = 0;
  virtual void Close() = 0;
  // Samples captured since the last read, for a frame of `seconds`; at most `max` of them.
  virtual size_t Read(float* out, size_t max, double seconds) = 0;
  // The player refused the microphone after it opened (a browser asks then): nothing more comes.
  virtual bool refused() const { return false; }
};

}  // namespace engine

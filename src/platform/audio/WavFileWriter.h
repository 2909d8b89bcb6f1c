#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

// Writes 32-bit float WAV (format 3, IEEE float) as the frames come. After every write the
// RIFF, fact and data sizes in the header are brought up to date, so a run that is cut off
// still leaves a valid file holding everything written so far.
class WavFileWriter {
 public:
  WavFileWriter() = default;
  ~WavFileWriter();
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  bool Open(const std::filesystem::path& path, int channels, int sampleRate);
  bool Write(const float* interleaved, int frames);
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }
  const std::string& error() const { return error_; }

  static constexpr int kHeaderBytes = 58;  // RIFF + fmt (18) + fact + data headers

 private:
  bool WriteHeader();

  std::FILE* file_ = nullptr;
  int channels_ = 2;
  int sampleRate_ = 44100;
  int64_t frames_ = 0;
  std::string error_;
};

}  // namespace engine

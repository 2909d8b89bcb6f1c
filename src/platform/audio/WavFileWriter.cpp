/*
 * Streams interleaved float samples to disk behind a 58-byte header that is rewritten in place as
 * the data grows. Open stores the format and writes a header for zero frames, Write appends
 * samples and adds to the frame count, and WriteHeader recomputes the sizes from that count.
 * WriteHeader leaves the file position at the end, where the next Write has to begin.
 */
#include "platform/audio/WavFileWriter.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Write hands samples to fwrite as they lie in memory; the header fields go through Put16 and
// Put32 and work on either byte order.
static_assert(std::endian::native == std::endian::little, "the WAV writer stores native little-endian floats");

void Put16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

WavFileWriter::~WavFileWriter() { Close(); }

bool WavFileWriter::Open(const std::filesystem::path& path, int channels, int sampleRate) {
  // Has to come first: closing rewrites the old file's header from its own channel and frame
  // counts, which the next lines replace.
  Close();
  channels_ = channels;
  sampleRate_ = sampleRate;
  frames_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  return WriteHeader();
}

bool WavFileWriter::WriteHeader() {
  const uint32_t blockAlign = static_cast<uint32_t>(channels_) * 4;
  const uint64_t dataBytes64 = static_cast<uint64_t>(frames_) * blockAlign;
  // The size fields hold 32 bits, so the data size stops at 4294967237 bytes, which leaves room
  // for the header bytes added to it below.
  const uint32_t dataBytes =
      dataBytes64 > 0xFFFFFFFFull - kHeaderBytes ? 0xFFFFFFFFu - kHeaderBytes : static_cast<uint32_t>(dataBytes64);
  std::array<uint8_t, kHeaderBytes> h{};
  std::memcpy(&h[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 100 stereo frames are 800 data bytes, giving
  // 850.
  Put32(&h[4], dataBytes + kHeaderBytes - 8);
  std::memcpy(&h[8], "WAVE", 4);
  std::memcpy(&h[12], "fmt ", 4);
  Put32(&h[16], 18);
  Put16(&h[20], 3);  // IEEE float
  Put16(&h[22], static_cast<uint32_t>(channels_));
  Put32(&h[24], static_cast<uint32_t>(sampleRate_));
  Put32(&h[28], static_cast<uint32_t>(sampleRate_) * blockAlign);
  Put16(&h[32], blockAlign);
  Put16(&h[34], 32);
  Put16(&h[36], 0);  // no extension
  std::memcpy(&h[38], "fact", 4);
  Put32(&h[42], 4);
  Put32(&h[46], static_cast<uint32_t>(dataBytes / blockAlign));
  std::memcpy(&h[50], "data", 4);
  Put32(&h[54], dataBytes);
  if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size() ||
      std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0) {
    error_ = std::string("cannot write the WAV header: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool WavFileWriter::Write(const float* interleaved, int frames) {
  if (!file_ || frames <= 0) return file_ != nullptr;
  const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels_);
  if (std::fwrite(interleaved, sizeof(float), count, file_) != count) {
    error_ = std::string("cannot write audio data: ") + std::strerror(errno);
    return false;
  }
  // Counted only after a complete write, so the header does not announce frames from a failed one.
  frames_ += frames;
  return WriteHeader();
}

void WavFileWriter::Close() {
  if (!file_) return;
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace engine

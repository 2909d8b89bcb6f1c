/*
 * Builds a WAV file in one buffer sized up front: ByteWriter fills the header from the start, then
 * the samples follow. No field is given an offset, so the order of the header calls in Encode() is
 * the layout.
 */
#include "app/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  void Text(const char (&four)[5]) {
    std::memcpy(bytes_.data() + at_, four, 4);
    at_ += 4;
  }
  void U16(uint32_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }

 private:
  void Little(uint32_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_[at_++] = static_cast<uint8_t>((v >> (8 * i)) & 0xffu);
  }
  std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

}  // namespace

int16_t WavEncoder::ToPcm16(float sample) {
  // Tested first because std::clamp would let a NaN through, and converting one to an integer is
  // undefined.
  if (std::isnan(sample)) return 0;
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<int16_t>(std::trunc(clamped * 32767.0f));
}

std::vector<uint8_t> WavEncoder::Encode(const std::vector<float>& samples, int channels, int sampleRate) {
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const auto ch = static_cast<uint32_t>(channels);
  const auto rate = static_cast<uint32_t>(sampleRate);
  std::vector<uint8_t> bytes(kHeaderBytes + dataBytes);
  ByteWriter header(bytes);
  header.Text("RIFF");
  // The RIFF size leaves out its own tag and size field, so 44 - 8 = 36 bytes of header count.
  header.U32(dataBytes + 36);
  header.Text("WAVE");
  header.Text("fmt ");
  header.U32(16);
  header.U16(1);
  header.U16(ch);
  header.U32(rate);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  header.U32(rate * ch * 2);
  header.U16(ch * 2);
  header.U16(16);
  header.Text("data");
  header.U32(dataBytes);
  uint8_t* out = bytes.data() + kHeaderBytes;
  for (float s : samples) {
    const auto v = static_cast<uint16_t>(ToPcm16(s));
    *out++ = static_cast<uint8_t>(v & 0xffu);
    *out++ = static_cast<uint8_t>(v >> 8);
  }
  return bytes;
}

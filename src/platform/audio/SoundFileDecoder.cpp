#include "platform/audio/SoundFileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/Pcm16.h"

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

// Walks the RIFF chunks: a WAV needs the RIFF/WAVE header, a format chunk and a data chunk
// whose declared size is really in the file (libsndfile would quietly play what is there).
std::string SoundFileDecoder::CheckWav(const std::filesystem::path& path, std::uintmax_t size) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return "not a WAV file (no RIFF/WAVE header)";
  bool haveFormat = false;
  std::uintmax_t at = 12;
  while (at + 8 <= size) {
    std::array<unsigned char, 8> chunk{};
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) break;
    const std::uintmax_t bytes = Le32(chunk.data() + 4);
    const std::uintmax_t body = at + 8;
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) haveFormat = true;
    if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (!haveFormat) return "not a playable WAV file (no format chunk before the data)";
      if (body + bytes > size)
        return "truncated WAV data: the data chunk declares " + std::to_string(bytes) + " bytes but only " +
               std::to_string(size - body) + " follow";
      if (bytes == 0) return "empty WAV file (no samples in the data chunk)";
      return "";
    }
    at = body + bytes + (bytes & 1u);  // chunks are padded to an even size
  }
  return haveFormat ? "truncated WAV file (no data chunk)" : "truncated WAV file (no format chunk)";
}

SoundFileDecoder::Result SoundFileDecoder::Decode(const std::filesystem::path& path, bool requireWav) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {nullptr, "file not found: " + path.string()};
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return {nullptr, "cannot read " + path.string() + ": " + ec.message()};
  if (size == 0) return {nullptr, "empty file: " + path.string()};
  if (size > kMaxFileBytes)
    return {nullptr, "file too large: " + std::to_string(size) + " bytes (the limit is " +
                         std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB)"};
  if (requireWav) {
    if (std::string problem = CheckWav(path, size); !problem.empty()) return {nullptr, problem};
  }
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) return {nullptr, std::string("cannot decode the sound file: ") + sf_strerror(nullptr)};
  if (requireWav && (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
    return {nullptr, "not a WAV file (the data is in another container)"};
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0)
    return {nullptr, "the sound file holds no samples"};
  // A rate far from any real sound would make resampling it to the mixer's rate blow up.
  if (info.samplerate < kMinRate || info.samplerate > kMaxRate)
    return {nullptr, "sample rate " + std::to_string(info.samplerate) + " Hz is outside " + std::to_string(kMinRate) +
                         " to " + std::to_string(kMaxRate) + " Hz"};
  // Decoded samples can be far larger than a compressed file; bound them the same way.
  const auto samples = static_cast<std::uintmax_t>(info.frames) * static_cast<std::uintmax_t>(info.channels);
  if (samples * sizeof(float) > 4 * kMaxFileBytes) return {nullptr, "the decoded sound would be too large"};
  // Read as float a stretch at a time and stored as 16-bit, so no float copy of the whole sound
  // is ever held.
  SoundClip::Samples data(static_cast<size_t>(samples));
  constexpr sf_count_t kChunkFrames = 16384;
  std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(info.channels));
  sf_count_t read = 0;
  while (read < info.frames) {
    const sf_count_t got = sf_readf_float(file.get(), chunk.data(), std::min(kChunkFrames, info.frames - read));
    if (got <= 0) break;
    Pcm16::FromFloat(chunk.data(), data.data() + static_cast<size_t>(read) * static_cast<size_t>(info.channels),
                     static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    read += got;
  }
  if (read <= 0) return {nullptr, std::string("cannot decode the sound data: ") + sf_strerror(file.get())};
  data.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
  auto clip = std::make_shared<SoundClip>(path.stem().string(), std::move(data), info.channels, info.samplerate);
  return {clip, ""};
}

}  // namespace engine

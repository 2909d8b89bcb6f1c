#include "music/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

#include "music/Song.h"

namespace music {

std::string SoundFile::Write(const std::filesystem::path& path, const StereoBuffer& loop) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  const bool wav = path.extension() == ".wav";
  info.format = wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (file == nullptr) return "cannot write " + path.string() + ": " + sf_strerror(nullptr);
  if (!wav) {
    double level = 0.1;  // 0 is the best quality; 0.1 is transparent for these loops
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
  } else {
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const std::vector<float> samples = loop.Interleaved();
  // In blocks: the encoder shifts its whole pending input after every block it takes.
  constexpr size_t kBlock = 4096;
  size_t written = 0;
  while (written < loop.frames()) {
    const size_t n = std::min(kBlock, loop.frames() - written);
    if (sf_writef_float(file, samples.data() + 2 * written, static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n)) break;
    written += n;
  }
  sf_close(file);
  if (written != loop.frames()) return "short write to " + path.string();
  return {};
}

std::optional<StereoBuffer> SoundFile::Read(const std::filesystem::path& path, int* sampleRate) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
  if (file == nullptr) return std::nullopt;
  std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
  sf_close(file);
  if (sampleRate != nullptr) *sampleRate = info.samplerate;
  StereoBuffer out(static_cast<size_t>(read));
  const auto channels = static_cast<size_t>(info.channels);
  for (size_t i = 0; i < out.frames(); ++i) {
    out.left()[i] = samples[i * channels];
    out.right()[i] = samples[i * channels + (channels > 1 ? 1 : 0)];
  }
  return out;
}

}  // namespace music

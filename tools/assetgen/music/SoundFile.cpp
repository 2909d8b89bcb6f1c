/*
 * Encodes a stereo buffer to Ogg Vorbis or 16-bit WAV through libsndfile, and decodes sound files
 * back into one. An Ogg file gets a second pass once the encoder has closed it: its pages are read
 * back, renumbered and checksummed again. The compression level is shared state that Write reads
 * at each call, so it must be set beforehand. Write reports failure as text, Read as an empty
 * optional.
 */
#include "music/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "music/Song.h"

namespace music {

namespace {
// CRC-32 of Ogg pages: polynomial 0x04c11db7, not reflected, starting from 0.
uint32_t OggCrc(const unsigned char* data, size_t size) {
  uint32_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

void PutLittleEndian(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The encoder gives each file a random stream serial number; a fixed one makes the same loop
// the same bytes in every build. Rewrites the serial of every page and its checksum.
bool FixOggSerial(const std::filesystem::path& path, uint32_t serial) {
  std::vector<unsigned char> bytes;
  {
    // The inner scope closes the input before the same path is reopened for writing.
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t pos = 0;
  while (pos + 27 <= bytes.size() && std::memcmp(&bytes[pos], "OggS", 4) == 0) {
    // Byte 26 counts the length bytes after the 27-byte header, and their sum is the body size:
    // two of them, 255 and 10, give a page of 27 + 2 + 265 = 294 bytes.
    const size_t segments = bytes[pos + 26];
    if (pos + 27 + segments > bytes.size()) return false;
    size_t body = 0;
    for (size_t k = 0; k < segments; ++k) body += bytes[pos + 27 + k];
    const size_t page = 27 + segments + body;
    if (pos + page > bytes.size()) return false;
    PutLittleEndian(&bytes[pos + 14], serial);
    // Ogg defines the checksum over the page with its own field zeroed, so the old value must go
    // first, and the serial must already be in place.
    PutLittleEndian(&bytes[pos + 22], 0);
    PutLittleEndian(&bytes[pos + 22], OggCrc(&bytes[pos], page));
    pos += page;
  }
  // Leftover bytes mean the walk met something that is not a page; returning here leaves the file
  // untouched, as it is truncated only below.
  if (pos != bytes.size()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
// 0 is the best quality; 0.1 is transparent for these loops.
double vorbisLevel = 0.1;
}  // namespace

void SoundFile::SetVorbisLevel(double level) { vorbisLevel = std::clamp(level, 0.0, 1.0); }

std::string SoundFile::Write(const std::filesystem::path& path, const StereoBuffer& loop) {
  std::error_code ec;
  // With ec this does not throw; a folder that could not be made shows up as a failed sf_open.
  std::filesystem::create_directories(path.parent_path(), ec);
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 2;
  const bool wav = path.extension() == ".wav";
  info.format = wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
  if (file == nullptr) return "cannot write " + path.string() + ": " + sf_strerror(nullptr);
  if (!wav) {
    double level = vorbisLevel;
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
  } else {
    // Samples beyond full scale saturate instead of wrapping around in the 16-bit conversion.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const std::vector<float> samples = loop.Interleaved();
  // In blocks: the encoder shifts its whole pending input after every block it takes.
  constexpr size_t kBlock = 4096;
  size_t written = 0;
  while (written < loop.frames()) {
    // 10000 frames go out as 4096, 4096 and 1808; the offset is doubled because each frame is two
    // floats.
    const size_t n = std::min(kBlock, loop.frames() - written);
    if (sf_writef_float(file, samples.data() + 2 * written, static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n))
      break;
    written += n;
  }
  // Closing flushes the last pages, so it has to come before the serial pass.
  sf_close(file);
  if (written != loop.frames()) return "short write to " + path.string();
  if (!wav && !FixOggSerial(path, 0x4C6F6F70u)) return "unreadable Ogg pages in " + path.string();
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
  // Sized by the frames actually decoded, which may be fewer than the header announced.
  StereoBuffer out(static_cast<size_t>(read));
  const auto channels = static_cast<size_t>(info.channels);
  for (size_t i = 0; i < out.frames(); ++i) {
    out.left()[i] = samples[i * channels];
    // Mono repeats sample 0 of the frame; beyond two channels, the rest are dropped.
    out.right()[i] = samples[i * channels + (channels > 1 ? 1 : 0)];
  }
  return out;
}

}  // namespace music

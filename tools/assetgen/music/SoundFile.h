#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "music/StereoBuffer.h"

namespace music {

// Reading and writing loops through libsndfile.
class SoundFile {
 public:
  // Ogg Vorbis at high quality (decodes to exactly the frames written), or 16-bit WAV for a
  // ".wav" path. Creates the folder. Returns an error text, empty on success.
  static std::string Write(const std::filesystem::path& path, const StereoBuffer& loop);
  // The Vorbis compression level of later writes, 0 (best) to 1 (smallest); 0.1 unless set. The
  // web build writes its own, smaller copy of the loops at a higher level.
  static void SetVorbisLevel(double level);
  // Any format libsndfile reads; mono files are spread to both channels.
  static std::optional<StereoBuffer> Read(const std::filesystem::path& path, int* sampleRate = nullptr);
};

}  // namespace music

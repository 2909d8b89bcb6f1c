#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/SoundClip.h"

namespace engine {

// Decodes sound files (WAV, FLAC, Ogg Vorbis and whatever else libsndfile reads) into clips,
// refusing what cannot be a sane sound asset, and says what was wrong when it fails.
class SoundFileDecoder {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
  static constexpr int kMinRate = 1000;
  static constexpr int kMaxRate = 384000;

  struct Result {
    std::shared_ptr<SoundClip> clip;  // null on failure
    std::string error;                // why it failed
  };

  // `requireWav`: the caller declared the file a WAV; anything else is refused.
  static Result Decode(const std::filesystem::path& path, bool requireWav);

 private:
  static std::string CheckWav(const std::filesystem::path& path, std::uintmax_t size);
};

}  // namespace engine

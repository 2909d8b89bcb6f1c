#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/CharacterType.h"
#include "content/GameModeType.h"

namespace engine {
class AudioRequest;
}

// The player's takes on disk: one 16-bit WAV file per menu mode and character kind, at
// <data>/Recordings/<mode>/<kind>.wav. Asking about a take changes nothing on disk; only
// saving one makes its folder.
class TakeStore {
 public:
  static std::filesystem::path PathOf(GameModeType mode, CharacterType kind);
  static bool Has(GameModeType mode, CharacterType kind);
  // Writes the take in place of the stored one, atomically: a failed write leaves the previous
  // take as it was. False when it could not be written, with the system's reason in `error`
  // ("cannot write: No space left on device").
  static bool Save(GameModeType mode, CharacterType kind, const std::vector<float>& samples, int channels,
                   int sampleRate, std::string* error = nullptr);
  // Deletes the stored take, if there is one.
  static void Remove(GameModeType mode, CharacterType kind);
  // Starts reading the stored take; wait for it with engine::AudioLoader::Wait.
  static std::shared_ptr<engine::AudioRequest> Load(GameModeType mode, CharacterType kind);
};

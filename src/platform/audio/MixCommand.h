#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// One instruction from the game thread to the mixer. Every command of a frame carries the
// frame's audio time (`at`, output frames on the game's timeline), so the mixer can place it
// on the exact output sample, whatever its own buffer boundaries are.
struct MixCommand {
  enum class Kind : uint8_t {
    Play,            // start a voice of `player` (main or one-shot)
    StopMain,        // fade out the player's main voice at `at`
    StopAll,         // fade out every voice of the player at `at`
    SetLoop,         // the main voice loops (`loop`) from now on
    PlayerVolume,    // the player's volume (mute folded in as 0)
    ListenerVolume,  // the master volume
  };
  Kind kind = Kind::Play;
  bool loop = false;
  bool main = false;
  int player = 0;
  float volume = 1.0f;  // one-shot scale, player volume or listener volume
  int64_t at = 0;       // the frame's audio time
  int64_t offset = 0;   // Play: output frames into the clip to start from
  // Play: output frames after `at` at which the voice starts (a scheduled start); negative when
  // that sample has passed, and then the voice joins at the point it would have reached.
  // StopMain, StopAll: output frames after `at` at which the fade-out starts.
  int64_t delay = 0;
  bool fadeIn = false;  // Play: the voice rises over the fade time even from the clip's start
  std::shared_ptr<const std::vector<int16_t>> samples;  // Play: 16-bit interleaved (see Pcm16)
  int frames = 0;
  int channels = 1;
  int frequency = 44100;
};

}  // namespace engine

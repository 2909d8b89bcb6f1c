#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace engine {

struct SoundClip;

// Sounds mixed away from the live output, through a mixer of their own (the same voices,
// volumes and limiter the player hears), into a buffer: a song rendered faster than real time
// while the game goes on. The caller paces it, a part per frame, so no frame stalls.
class OfflineMix {
 public:
  static constexpr int kSampleRate = 44100;

  // A mix of `frames` output frames (interleaved stereo float).
  explicit OfflineMix(int64_t frames);

  // Schedules a clip whose first sample sounds on output frame `start`, at `volume`.
  void Add(const std::shared_ptr<SoundClip>& clip, int64_t start, float volume = 1.0f);
  // Renders up to `frames` more output frames; true once the whole mix is rendered.
  bool Render(int64_t frames);
  bool done() const { return rendered_ >= total_; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  void Send(MixCommand command);

  std::unique_ptr<Mixer> mixer_;
  int64_t total_;
  int64_t rendered_ = 0;
  int nextPlayer_ = 0;
  std::vector<float> samples_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

// Plays one clip, looped or not, plus any number of overlapping one-shots, at the player's
// volume. Its state (playing, position) is kept on the game thread from the audio time of
// each frame, so it reads the same whether the mix goes to a device, a file or nowhere, and
// it matches what the mixer plays: a clip started in a frame sounds from that frame's first
// output sample. `isPlaying` and `time` are about the clip started with Play; one-shots only
// sound. Disabling the player silences it.
class AudioPlayer : public Component {
 public:
  ~AudioPlayer() override;

  const std::shared_ptr<SoundClip>& clip() const { return clip_; }
  // A new clip stops what Play started.
  void SetClip(std::shared_ptr<SoundClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from `time` (0 unless set while stopped), restarting it when it plays.
  void Play();
  // Stops the clip and every one-shot of this player (with a short fade); time returns to 0.
  void Stop();
  // Fades out everything this player plays on the sample that `audioTime` names on the game's
  // audio timeline (as PlayOneShotAt counts it), and not before, even when the player is
  // disabled or destroyed in the meantime: a hand-over to sounds that start on that sample.
  void StopAt(int64_t audioTime);
  // Plays a clip once over whatever else plays, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1.0f);
  // The same, scheduled on the audio clock: the clip's first sample belongs to `audioTime` on
  // the game's audio timeline (AudioSystem::now() counts it) and is heard the system's schedule
  // delay later, on that exact sample. A start that has passed joins in phase, never from the top.
  // With fadeIn the clip rises over a few milliseconds instead of starting at full gain.
  void PlayOneShotAt(const std::shared_ptr<SoundClip>& clip, int64_t audioTime, float volumeScale = 1.0f,
                     bool fadeIn = false);

  bool isPlaying() const;
  // Play position of the clip in seconds.
  float time() const;
  void SetTime(float seconds);
  float clipLength() const { return clip_ ? clip_->length() : 0.0f; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem& Audio();
  int Slot();
  void SendVolume();
  void StartMain(int64_t offsetFrames);
  void StopMain();
  void SendOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale, int64_t delay, bool fadeIn = false);
  // Output frames from this frame until StopAt's sample, or 0 (at once) without a hand-over.
  int64_t StopDelay();
  int64_t Elapsed() const;

  std::shared_ptr<SoundClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;

  AudioSystem* audio_ = nullptr;
  int slot_ = -1;
  bool playing_ = false;
  int64_t startAt_ = 0;       // audio time at which position 0 of the current pass would sound
  int64_t clipFrames_ = 0;    // the playing clip's length in output frames
  float pendingTime_ = 0.0f;  // where the next Play starts
  int64_t handOverAt_ = -1;   // StopAt's audio time until the player plays again; -1: none
};

}  // namespace engine

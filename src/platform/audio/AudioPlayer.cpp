/*
 * Turns play, stop, seek and volume calls into mix commands for one mixer slot, taken when first
 * needed. Nothing is read back from the mixer: the clip's position and end follow from startAt_,
 * clipFrames_ and the audio system's current time. One-shots are sent and then forgotten. A time
 * set by StopAt delays later stops until something new plays.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace engine {

// OnDestroy has already given the slot back if it ran. Otherwise it returns only to the system it
// came from, since audio_ may outlast that system.
AudioPlayer::~AudioPlayer() {
  if (slot_ >= 0) {
    if (AudioSystem* audio = AudioSystem::TryGet(); audio == audio_) audio_->ReleasePlayer(slot_);
  }
}

AudioSystem& AudioPlayer::Audio() {
  if (!audio_) audio_ = &AudioSystem::Get();
  return *audio_;
}

int AudioPlayer::Slot() {
  if (slot_ < 0) {
    slot_ = Audio().AcquirePlayer();
    // A released slot is reset to volume 1, so this player's own volume must be sent before its
    // first sound.
    SendVolume();
  }
  return slot_;
}

void AudioPlayer::SendVolume() {
  if (slot_ < 0) return;
  MixCommand command;
  command.kind = MixCommand::Kind::PlayerVolume;
  command.player = slot_;
  command.volume = mute_ ? 0.0f : volume_;
  Audio().Send(command);
}

void AudioPlayer::SetClip(std::shared_ptr<SoundClip> clip) {
  if (clip == clip_) return;
  if (playing_) StopMain();
  playing_ = false;
  pendingTime_ = 0.0f;
  clip_ = std::move(clip);
}

void AudioPlayer::SetLoop(bool loop) {
  if (loop == loop_) return;
  // With a 1000-frame clip and 2300 frames elapsed, startAt_ moves on by 2000, leaving 300 elapsed
  // and 700 to play.
  if (isPlaying() && !loop) {
    // From here on the clip ends at the end of the pass it is in.
    startAt_ += (Elapsed() / clipFrames_) * clipFrames_;
  }
  const bool wasPlaying = isPlaying();
  loop_ = loop;
  if (wasPlaying) {
    MixCommand command;
    command.kind = MixCommand::Kind::SetLoop;
    command.player = Slot();
    command.loop = loop;
    Audio().Send(command);
  }
}

void AudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  SendVolume();
}

void AudioPlayer::SetMute(bool mute) {
  mute_ = mute;
  SendVolume();
}

int64_t AudioPlayer::Elapsed() const { return audio_ ? audio_->now() - startAt_ : 0; }

// playing_ stays set when an unlooped clip runs out; only the elapsed time shows the end.
bool AudioPlayer::isPlaying() const { return playing_ && (loop_ || Elapsed() < clipFrames_); }

float AudioPlayer::time() const {
  if (!isPlaying()) return playing_ ? 0.0f : pendingTime_;
  int64_t elapsed = Elapsed();
  if (loop_ && clipFrames_ > 0) elapsed %= clipFrames_;
  return static_cast<float>(static_cast<double>(elapsed) / AudioSystem::kSampleRate);
}

void AudioPlayer::SetTime(float seconds) {
  const float t = std::clamp(seconds, 0.0f, clipLength());
  if (isPlaying()) {
    StopMain();
    StartMain(static_cast<int64_t>(std::llround(static_cast<double>(t) * AudioSystem::kSampleRate)));
  } else {
    // After a clip has run out playing_ is still set, and time() would report 0 instead of the new
    // position.
    playing_ = false;
    pendingTime_ = t;
  }
}

void AudioPlayer::Play() {
  if (!clip_ || !isActiveAndEnabled()) return;
  if (playing_) StopMain();
  StartMain(static_cast<int64_t>(std::llround(static_cast<double>(pendingTime_) * AudioSystem::kSampleRate)));
  pendingTime_ = 0.0f;
}

void AudioPlayer::StartMain(int64_t offsetFrames) {
  AudioSystem& audio = Audio();
  clipFrames_ = clip_->OutputFrames(AudioSystem::kSampleRate);
  if (clipFrames_ <= 0) return;
  offsetFrames = std::clamp<int64_t>(offsetFrames, 0, clipFrames_);
  // Backdated so that Elapsed() gives the offset at once: at now 100000 with offset 44100,
  // startAt_ is 55900.
  startAt_ = audio.now() - offsetFrames;
  playing_ = true;
  handOverAt_ = -1;
  MixCommand command;
  command.kind = MixCommand::Kind::Play;
  command.player = Slot();
  command.main = true;
  command.loop = loop_;
  command.offset = offsetFrames;
  command.samples = clip_->shared();
  command.frames = clip_->frames();
  command.channels = clip_->channels();
  command.frequency = clip_->frequency();
  audio.Send(std::move(command));
}

void AudioPlayer::StopMain() {
  MixCommand command;
  command.kind = MixCommand::Kind::StopMain;
  command.player = Slot();
  Audio().Send(command);
  playing_ = false;
}

void AudioPlayer::Stop() {
  if (slot_ >= 0) {
    MixCommand command;
    command.kind = MixCommand::Kind::StopAll;
    command.player = slot_;
    command.delay = StopDelay();
    Audio().Send(command);
  }
  playing_ = false;
  pendingTime_ = 0.0f;
}

void AudioPlayer::StopAt(int64_t audioTime) {
  // Set before Stop(), which reads it through StopDelay(), and kept so that a later OnDisable or
  // OnDestroy repeats the same deadline.
  handOverAt_ = audioTime;
  Stop();
}

int64_t AudioPlayer::StopDelay() {
  if (handOverAt_ < 0) return 0;
  AudioSystem& audio = Audio();
  // For audioTime 100000 and a schedule delay of 2205, a stop at 100500 waits 1705 frames.
  return std::max<int64_t>(0, handOverAt_ + audio.scheduleDelay() - audio.now());
}

void AudioPlayer::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) {
  SendOneShot(clip, volumeScale, 0);
}

void AudioPlayer::PlayOneShotAt(const std::shared_ptr<SoundClip>& clip, int64_t audioTime, float volumeScale,
                                bool fadeIn) {
  AudioSystem& audio = Audio();
  // Not clamped, unlike StopDelay(): a start already missed gives a negative delay.
  SendOneShot(clip, volumeScale, audioTime + audio.scheduleDelay() - audio.now(), fadeIn);
}

void AudioPlayer::SendOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale, int64_t delay, bool fadeIn) {
  if (!clip || clip->frames() <= 0 || !isActiveAndEnabled()) return;
  handOverAt_ = -1;
  MixCommand command;
  command.kind = MixCommand::Kind::Play;
  command.player = Slot();
  command.volume = std::max(volumeScale, 0.0f);
  command.delay = delay;
  command.fadeIn = fadeIn;
  command.samples = clip->shared();
  command.frames = clip->frames();
  command.channels = clip->channels();
  command.frequency = clip->frequency();
  Audio().Send(std::move(command));
}

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::OnDestroy() {
  Stop();
  // ReleasePlayer sends its own stop, so it needs the same delay. Clearing slot_ afterwards keeps
  // the destructor from releasing the slot twice.
  if (slot_ >= 0 && audio_) audio_->ReleasePlayer(slot_, StopDelay());
  slot_ = -1;
}

}  // namespace engine

/*
 * Mixes scheduled clips into one preallocated float buffer through a private mixer, a stretch per
 * call. Add queues a volume and a play command per clip; Render then fills the buffer from
 * rendered_ on and advances it. Commands go in before the first Render.
 */
#include "platform/audio/OfflineMix.h"

#include <algorithm>

#include "platform/audio/SoundClip.h"

namespace engine {

OfflineMix::OfflineMix(int64_t frames)
    : mixer_(std::make_unique<Mixer>(kSampleRate, 0)),
      total_(std::max<int64_t>(frames, 0)),
      samples_(static_cast<size_t>(total_) * Mixer::kChannels, 0.0f) {}

void OfflineMix::Send(MixCommand command) {
  // Everything is sent before the first block is rendered, and the queue holds thousands.
  mixer_->Send(command);
}

void OfflineMix::Add(const std::shared_ptr<SoundClip>& clip, int64_t start, float volume) {
  // Player numbers are not reused, so each clip keeps its own volume and one mix takes at most
  // kMaxPlayers clips.
  if (!clip || clip->frames() <= 0 || nextPlayer_ >= Mixer::kMaxPlayers) return;
  const int player = nextPlayer_++;
  MixCommand gain;
  gain.kind = MixCommand::Kind::PlayerVolume;
  gain.player = player;
  gain.volume = volume;
  Send(std::move(gain));
  MixCommand play;
  play.kind = MixCommand::Kind::Play;
  play.player = player;
  play.at = rendered_;
  play.delay = start - rendered_;
  play.samples = clip->shared();
  play.frames = clip->frames();
  play.channels = clip->channels();
  play.frequency = clip->frequency();
  Send(std::move(play));
}

bool OfflineMix::Render(int64_t frames) {
  const int64_t n = std::min(frames, total_ - rendered_);
  if (n > 0) {
    mixer_->Render(samples_.data() + rendered_ * Mixer::kChannels, static_cast<int>(n));
    rendered_ += n;
  }
  // Empties the release queue after each stretch, dropping finished sample blocks here.
  while (mixer_->released().Pop()) {
  }
  return done();
}

}  // namespace engine

/*
 * Fades a looping clip by moving one level a little each frame and copying it to the player.
 * Attach comes first; until it has run and the clip is decoded, Step changes nothing, so the fade
 * starts from silence.
 */
#include "app/LoopFader.h"

#include <algorithm>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/resources/Resources.h"

void LoopFader::Attach(engine::AudioPlayer& player) {
  // Decoded in the background while the first frames are drawn; taken in Step once ready.
  engine::AudioSystem::Get().preloads().Start(_shape.clip);
  player.SetLoop(true);
  player.SetVolume(0.0f);
  _player.Reset(&player);
}

bool LoopFader::ClipReady() {
  engine::AudioPlayer* player = _player.get();
  if (!player) return false;
  if (!_clipAsked) {
    if (!engine::AudioSystem::Get().preloads().Ready(_shape.clip)) return false;
    _clipAsked = true;
    player->SetClip(engine::Resources::Get().Load<engine::SoundClip>(_shape.clip));
  }
  return player->clip() != nullptr;
}

void LoopFader::Step(bool wanted, float dt) {
  if (!ClipReady()) return;
  engine::AudioPlayer* player = _player.get();
  const float target = wanted ? _shape.volume : 0.0f;
  // With volume 0.8 and a 1.5 second fade-in, a 0.03 second frame adds 0.016.
  const float step = _shape.volume * dt / (wanted ? _shape.fadeInSeconds : _shape.fadeOutSeconds);
  // Clamping lands exactly on the target, which the comparison with zero below relies on.
  _level = _level < target ? std::min(target, _level + step) : std::max(target, _level - step);
  if (_level > 0.0f && !player->isPlaying()) player->Play();
  if (player->volume() != _level) player->SetVolume(_level);
  if (_level == 0.0f && player->isPlaying()) player->Stop();
}

#include "sorting/BoardMusic.h"

#include <algorithm>

#include "app/UiSounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting {

void BoardMusic::Awake() {
  engine::AudioPlayer* player = &node().AddComponent<engine::AudioPlayer>();
  engine::AudioSystem::Get().preloads().Start(kClip);
  player->SetLoop(true);
  player->SetVolume(0.0f);
  _player.Reset(player);
}

void BoardMusic::Update() {
  engine::AudioPlayer* player = _player.get();
  if (!player) return;
  if (!_clipAsked) {
    if (!engine::AudioSystem::Get().preloads().Ready(kClip)) return;
    _clipAsked = true;
    player->SetClip(engine::Resources::Get().Load<engine::SoundClip>(kClip));
  }
  if (!player->clip()) return;
  const LevelManager* level = manager.get();
  const bool wanted = level && level->BoardIsQuiet() && UiSounds::Enabled();
  const float dt = engine::Runtime::Get().time().deltaTime();
  const float target = wanted ? kVolume : 0.0f;
  const float step = kVolume * dt / (wanted ? kFadeInSeconds : kFadeOutSeconds);
  _level = _level < target ? std::min(target, _level + step) : std::max(target, _level - step);
  player->SetVolume(_level);
  if (_level > 0.0f && !player->isPlaying()) player->Play();
  if (_level <= 0.0f && player->isPlaying()) player->Stop();
}

}  // namespace Scripts::Game::Sorting

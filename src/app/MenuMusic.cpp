/*
 * Drives a looping player's volume toward a target on each update. Awake finds or adds the player
 * and starts decoding the clip; Update waits for that, takes the clip, then plays, fades and stops
 * according to whether the menu is open.
 */
#include "app/MenuMusic.h"

#include <algorithm>

#include "app/UiSounds.h"
#include "app/WindowCore.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

void MenuMusic::Awake() {
  engine::AudioPlayer* player = node().GetComponent<engine::AudioPlayer>();
  if (!player) player = &node().AddComponent<engine::AudioPlayer>();
  // Decoded in the background while the first frames are drawn; taken in Update once ready.
  engine::AudioSystem::Get().preloads().Start(kClip);
  player->SetLoop(true);
  player->SetVolume(0.0f);
  _player.Reset(player);
}

void MenuMusic::Update() {
  engine::AudioPlayer* player = _player.get();
  if (!player) return;
  if (!_clipAsked) {
    if (!engine::AudioSystem::Get().preloads().Ready(kClip)) return;
    // Set before the load, so the clip is requested once; if none arrives, later updates stop at
    // the clip check below.
    _clipAsked = true;
    player->SetClip(engine::Resources::Get().Load<engine::SoundClip>(kClip));
  }
  if (!player->clip()) return;
  const WindowCore* menu = _menu.get();
  // A run without interface sounds (a capture of the band alone) has no menu music either.
  const bool wanted = menu && menu->Opened() && UiSounds::Enabled();
  // Unscaled time keeps the fade going at its normal pace when game time is slowed or stopped.
  const float dt = engine::Runtime::Get().time().unscaledDeltaTime();
  const float target = wanted ? kVolume : 0.0f;
  // For dt = 0.15 the step is 0.08 fading in (0.8 * 0.15 / 1.5) and 0.2 fading out. The min and
  // max below stop exactly at the target, which the test for 0 relies on to stop the player.
  const float step = kVolume * dt / (wanted ? kFadeInSeconds : kFadeOutSeconds);
  _level = _level < target ? std::min(target, _level + step) : std::max(target, _level - step);
  if (_level > 0.0f && !player->isPlaying()) player->Play();
  if (player->volume() != _level) player->SetVolume(_level);
  if (_level == 0.0f && player->isPlaying()) player->Stop();
}

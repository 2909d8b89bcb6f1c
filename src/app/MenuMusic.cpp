#include "app/MenuMusic.h"

#include "app/UiSounds.h"
#include "app/WindowCore.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

void MenuMusic::Awake() {
  engine::AudioPlayer* player = node().GetComponent<engine::AudioPlayer>();
  if (!player) player = &node().AddComponent<engine::AudioPlayer>();
  _fader.Attach(*player);
}

void MenuMusic::Update() {
  const WindowCore* menu = _menu.get();
  // A run without interface sounds (a capture of the band alone) has no menu music either.
  const bool wanted = menu && menu->Opened() && UiSounds::Enabled();
  // Unscaled: the menu's music keeps fading while the game's clock is paused.
  _fader.Step(wanted, engine::Runtime::Get().time().unscaledDeltaTime());
}

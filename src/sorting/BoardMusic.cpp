/*
 * Drives the fader of the board's loop: Awake attaches an audio player made on this node, then
 * every Update steps the fader toward sound or silence.
 */
#include "sorting/BoardMusic.h"

#include "app/UiSounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting {

void BoardMusic::Awake() { _fader.Attach(node().AddComponent<engine::AudioPlayer>()); }

void BoardMusic::Update() {
  const LevelManager* level = manager.get();
  // Without a manager the loop is not wanted.
  const bool wanted = level && level->BoardIsQuiet() && UiSounds::Enabled();
  _fader.Step(wanted, engine::Runtime::Get().time().deltaTime());
}

}  // namespace Scripts::Game::Sorting

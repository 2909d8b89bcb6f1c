#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioPlayer;
}

namespace Scripts::Game::Sorting {

class LevelManager;

// The sorting board's soft backing loop. It fades in while the board is quiet (no run carried,
// no container full and singing, no level end) and gives way quickly whenever a creature sings,
// so it never plays against the creatures' loops. A run without interface sounds has none.
class BoardMusic : public engine::Component {
 public:
  static constexpr float kVolume = 0.7f;
  static constexpr float kFadeInSeconds = 2.0f;
  static constexpr float kFadeOutSeconds = 0.25f;
  static constexpr const char* kClip = "Sounds/Sorting/BoardLoop";

  engine::Ref<LevelManager> manager;  // set by the sorting location

  // The loop's current level, 0 (silent) to kVolume.
  float Level() const { return _level; }
  engine::AudioPlayer* Player() const { return _player.get(); }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::AudioPlayer> _player;
  float _level = 0.0f;
  bool _clipAsked = false;
};

}  // namespace Scripts::Game::Sorting

#pragma once

#include "app/LoopFader.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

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
  float Level() const { return _fader.Level(); }
  engine::AudioPlayer* Player() const { return _fader.Player(); }

  void Awake() override;
  void Update() override;

 private:
  LoopFader _fader{{kClip, kVolume, kFadeInSeconds, kFadeOutSeconds}};
};

}  // namespace Scripts::Game::Sorting

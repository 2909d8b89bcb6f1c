#pragma once

#include "app/LoopFader.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class WindowCore;

// The menu's gentle loop ("Sounds/Menu/MenuLoop"): it fades in while the menu is open, fades
// out when a stage opens and comes back on the way home. It sits on a node that stays active
// (its own player would stop dead with a hidden window) and watches the menu window.
class MenuMusic : public engine::Component {
 public:
  static constexpr float kVolume = 0.8f;
  static constexpr float kFadeInSeconds = 1.5f;
  static constexpr float kFadeOutSeconds = 0.6f;
  static constexpr const char* kClip = "Sounds/Menu/MenuLoop";

  engine::Ref<WindowCore> _menu;  // designer-set: the menu window

  // The loop's current level, 0 (silent) to kVolume.
  float Level() const { return _fader.Level(); }

  void Awake() override;
  void Update() override;

 private:
  LoopFader _fader{{kClip, kVolume, kFadeInSeconds, kFadeOutSeconds}};
};

#pragma once

#include "app/WindowCore.h"
#include "platform/core/Object.h"

class SoundPad;

// The game window: the stage view and the sound pad under it.
class GameWindow : public WindowCore {
 public:
  SoundPad* MainSoundPad() const { return _mainSoundPad.get(); }

  void Awake() override;

 private:
  engine::Ref<SoundPad> _mainSoundPad;
};

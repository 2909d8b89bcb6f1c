#pragma once

#include "app/WindowCore.h"
#include "platform/core/Object.h"

class SoundPad;

// The game window: the stage view and the sound pad under it. The pad lives in a folder above
// this one, so the scene description hands the window its pad (the first one below it) when it
// builds them.
class GameWindow : public WindowCore {
 public:
  SoundPad* MainSoundPad() const { return _mainSoundPad.get(); }
  void SetMainSoundPad(engine::Ref<SoundPad> pad) { _mainSoundPad = pad; }

 private:
  engine::Ref<SoundPad> _mainSoundPad;
};

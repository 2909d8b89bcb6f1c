#pragma once

#include <functional>
#include <memory>

#include "app/WindowCore.h"
#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Routine.h"

namespace engine {
class SoundClip;
}

class SoundPadItem;

// What the pad needs of the recorder window, which lives above it: open it for an item, whether
// a take is stored, and loading an item's take. The recorder window derives from it; the pad
// finds it in the scene by this type.
class PadRecorder : public WindowCore {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<engine::SoundClip>)>;

  // Opens the window for the item.
  virtual void Show(SoundPadItem* soundItem) = 0;
  using WindowCore::Show;
  // True when a take is stored for the menu mode and kind.
  virtual bool HasTake(GameModeType mode, CharacterType type) const = 0;
  // Loads the item's stored take for the current menu mode and hands it to the callback; runs
  // as a routine of whoever starts it.
  virtual engine::Routine LoadAndPlayAudio(LoadCallback callback, SoundPadItem* soundItem) = 0;
};

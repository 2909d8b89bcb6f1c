#pragma once

#include <functional>
#include <memory>

#include "app/WindowCore.h"
#include "content/CharacterType.h"
#include "content/GameModeType.h"

namespace engine {
class SoundClip;
}

// What the pad needs of the recorder window, which lives above it: open it for the item of a
// kind, and have the take the player leaves it with handed back (none once removed). The
// recorder window derives from it; the pad finds it in the scene by this type. Stored takes are
// read through TakeStore.
class PadRecorder : public WindowCore {
 public:
  using TakeCallback = std::function<void(std::shared_ptr<engine::SoundClip>)>;

  // Opens the window for the kind; `onTake` runs when it closes with a take to hand over.
  virtual void Show(CharacterType kind, TakeCallback onTake) = 0;
  using WindowCore::Show;
};

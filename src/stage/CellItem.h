#pragma once

#include <memory>

#include "content/CharacterType.h"
#include "platform/core/Component.h"

namespace engine {
class SoundClip;
}

// What a cell holds its character for: the pad item that was dropped on it. The pad lives above
// the stage, so a cell knows its item through this base, which the pad's item derives from.
class CellItem : public engine::Component {
 public:
  // The kind of character the cell spawns.
  virtual ::CharacterType CharacterType() const = 0;
  // True when the character sings the player's take instead of its catalogue sound.
  virtual bool _recrodItem() const = 0;
  // The player's take (none when there is no take).
  virtual const std::shared_ptr<engine::SoundClip>& CustomAudio() const = 0;
  // The character left its cell: the item goes back to rest.
  virtual void ResetItem() = 0;
};

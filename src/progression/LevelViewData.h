#pragma once

#include <memory>

#include "content/CharacterType.h"

namespace engine {
struct Sprite;
class SoundClip;
}  // namespace engine

namespace Scripts::UI::LevelProgression {

// What one level view of the map is built from.
struct LevelViewData {
  bool IsLastItem = false;                      // the last level of the list: no way on to a next one
  bool HasReward = false;                       // the level rewards a character
  bool LastWasOnTop = false;                    // the previous reward went to the upper side, so this one goes below
  int CurrentLevel = 1;                         // 1-based number of the current level
  int levelViewLevel = 1;                       // 1-based number of this view's level
  std::shared_ptr<engine::Sprite> RewardImage;  // icon of the reward character, or none
  std::shared_ptr<engine::SoundClip> Sound;     // sound of the reward character, or none
  // The reward's kind, and whether it is the one the player asked about (opened from its padlock).
  CharacterType RewardCharacterType = CharacterType::None;
  bool Marked = false;
  // The reward is still locked where the map was opened (a stage, whose pad items can be played
  // for): its view offers the puzzle cube, "Unlock now".
  bool OfferUnlockNow = false;
};

}  // namespace Scripts::UI::LevelProgression

#pragma once

#include <string>

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "platform/core/Object.h"

namespace engine {
class AudioPlayer;
class Button;
class Label;
class RawImage;
class UiImage;
}  // namespace engine

namespace Scripts::Game::Sorting::UI {

// The result window of a won level: the earned character (unlocked for good on both sides) or
// where the next one waits, how the player did against the level's fewest moves, and the ways
// on: the next level, or back to the music stage. Opening it completes the level.
class LevelCompleteView : public Singleton<LevelCompleteView> {
 public:
  // designer-set
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::Button> menuButton;
  engine::Ref<engine::Label> earnedText;
  engine::Ref<engine::RawImage> earnedTibble;
  engine::Ref<engine::Label> getOnLevelText;
  engine::Ref<engine::UiImage> getOnLevelTibble;
  engine::Ref<engine::AudioPlayer> audioSource;
  engine::Ref<engine::Label> movesText;  // the player's moves against the fewest

  void Show();

  // What the result says of `moves` against the level's fewest (`par`, 0 when unknown).
  static std::string MovesVerdict(int moves, int par);

  void Awake() override;

 private:
  void OnNextLevel();
  void OnMenu();
  void UnlockReward(CharacterType type);
};

}  // namespace Scripts::Game::Sorting::UI

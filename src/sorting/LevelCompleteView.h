#pragma once

#include <string>

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace engine {
class AudioPlayer;
class Button;
class Label;
class RawImage;
class UiImage;
}  // namespace engine

class ConfigsHolder;

namespace Scripts::Game::Sorting::UI {

class RewardRenderer;

// The result window of a won level: the earned character (unlocked for good on both sides) or
// where the next one waits, how the player did against the level's fewest moves, and the ways
// on: the next level, or back to the music stage.
class LevelCompleteView : public Singleton<LevelCompleteView> {
 public:
  // designer-set
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::Button> menuButton;
  engine::Ref<engine::Label> earnedText;
  engine::Ref<engine::RawImage> earnedTibble;
  engine::Ref<engine::Label> earnedName;  // the won character's name under its picture (optional)
  engine::Ref<engine::Label> getOnLevelText;
  engine::Ref<engine::UiImage> getOnLevelTibble;
  engine::Ref<engine::Label> getOnLevelName;  // the next reward's name under its icon (optional)
  engine::Ref<engine::AudioPlayer> audioSource;
  engine::Ref<engine::Label> movesText;  // the player's moves against the fewest
  engine::Ref<ConfigsHolder> configs;    // the level list
  engine::Ref<RewardRenderer> rewardRenderer;

  // Counts the won level (its reward unlocked for good, the level after it stored, the events
  // sent), from the moment the win is decided: leaving during the level end keeps it.
  void Complete(int level);
  // Opens the window for the completed level; `moves` are the player's.
  void Show(int level, int moves);
  // The next-level button, for the level manager, which builds the level.
  engine::Event<>& OnNextLevel() { return _onNextLevel; }

  // What the result says of `moves` against the level's fewest (`par`, 0 when unknown).
  static std::string MovesVerdict(int moves, int par);

  void Awake() override;

 private:
  void NextLevel();
  void OnMenu();
  // The reward character on the display stage, singing.
  void PresentReward(CharacterType type);

  engine::Event<> _onNextLevel;
};

}  // namespace Scripts::Game::Sorting::UI

#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "progression/LevelViewData.h"

namespace engine {
class AudioPlayer;
class Button;
class Label;
class Node;
class UiImage;
struct Sprite;
}  // namespace engine

namespace Scripts::UI::LevelProgression {

// One level of the map: its state mark (passed, current, future), the way on to the next level
// and, for a level that rewards a character, the reward on the upper or the lower side of the
// path with its level number, the way to it, the earned mark and a button that previews the
// reward's sound.
class LevelView : public engine::Component {
 public:
  // --- designer-set: main elements ---
  engine::Ref<engine::UiImage> passedIndicator;
  engine::Ref<engine::UiImage> wayToNextLevel;
  engine::Ref<engine::Node> topGO;
  engine::Ref<engine::Node> botGO;
  engine::Ref<engine::AudioPlayer> audioSource;
  engine::Ref<engine::Label> noRewardLevelPlace;
  // --- designer-set: one of each for the upper and the lower side ---
  engine::Ref<engine::UiImage> rewardPreviewTop, rewardPreviewBot;
  engine::Ref<engine::Label> levelPlaceTop, levelPlaceBot;
  engine::Ref<engine::Button> soundButtonTop, soundButtonBot;
  engine::Ref<engine::UiImage> soundButtonStateTop, soundButtonStateBot;
  engine::Ref<engine::UiImage> wayToRewardTop, wayToRewardBot;
  engine::Ref<engine::UiImage> backIconTop, backIconBot;
  engine::Ref<engine::UiImage> rewardEarnedIconTop, rewardEarnedIconBot;
  // The halo around the current level's disc, and the frame that marks the reward the player
  // asked about (both optional).
  engine::Ref<engine::Node> currentLevelMark;
  engine::Ref<engine::Node> rewardMarkTop, rewardMarkBot;
  // The puzzle-cube offer under a locked reward (optional).
  engine::Ref<engine::Button> unlockNowTop, unlockNowBot;
  // --- designer-set: settings ---
  glm::vec4 passedLevelIndicatorColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 currentLevelIndicatorColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  glm::vec4 futureLevelIndicatorColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 passedWayColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 futureWayColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::shared_ptr<engine::Sprite> buttonPlaySprite, buttonStopSprite;
  std::shared_ptr<engine::Sprite> backPassedSprite, backFutureSprite;

  using PlaySoundAction = std::function<void(LevelView&)>;

  // Fills the view from the data; onPlaySoundAction is called when this view starts its sound.
  void Init(const LevelViewData& data, PlaySoundAction onPlaySoundAction);
  // "Unlock now" pressed, with the level's reward; the map that made the view listens.
  engine::Event<CharacterType>& OnUnlockNow() { return _onUnlockNow; }
  // Stops the reward sound if it plays.
  void ForceStopSound();
  int Level() const { return _data.levelViewLevel; }
  const LevelViewData& Data() const { return _data; }

 private:
  engine::Event<CharacterType> _onUnlockNow;
  enum class State { Passed, Current, Future };
  State LevelState() const;
  void FillReward(bool passed);
  void BindSoundButton(const engine::Ref<engine::Button>& button);
  void BindUnlockNow(const engine::Ref<engine::Button>& button);
  void SetSoundSymbols(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowMark();
  // The click of both sound buttons: starts or stops the reward sound.
  void PlaySound();
  bool SoundPlaying() const;
  engine::Routine SoundAwaiter();

  LevelViewData _data;
  PlaySoundAction _onPlaySoundAction;
  engine::RoutineHandle _soundAwaiterRoutine;
  bool _soundButtonsBound = false;
};

}  // namespace Scripts::UI::LevelProgression

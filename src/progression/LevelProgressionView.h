#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "content/CharacterType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace Scripts::UI::LevelProgression {

namespace Configs {
struct LevelData;
class LevelsConfig;
}  // namespace Configs

class LevelView;
struct LevelViewData;

// The full-screen scrolling map of the sorting levels in play order, with the rewards they give.
// Built hidden; every opening rebuilds the level views from the level list, the stored level
// and the stage side, then scrolls to the current level once the layout is known. Only one
// reward sound plays at a time. Play loads the sorting puzzle, close hides the map.
class LevelProgressionView : public Singleton<LevelProgressionView> {
 public:
  // --- designer-set ---
  engine::Ref<engine::Node> itemsHolder;  // parent of the level views, in level order
  std::string levelViewTemplate;          // template path of a level view
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::Label> hintLabel;  // what the asked-about reward needs (optional)
  // Debug: the level that stands for the current one while useDebugLevel is set.
  int _currentLevel = 1;
  bool useDebugLevel = false;

  // Opens the map.
  void Show();
  // Opens the map for a locked character: its reward is marked and the hint says which level
  // wins it ("Win level 7 to unlock Pink").
  void ShowFor(CharacterType reward);
  void Hide();

  // The views of the latest build, in level order.
  const std::vector<engine::Ref<LevelView>>& LevelViews() const { return _levelViews; }
  // The reward the map was last opened for (None when opened by a map button).
  CharacterType MarkedReward() const { return _markedReward; }

  // Raised with a reward's kind when the player asks to unlock it at once (the puzzle cube);
  // the scene wires it to the unlock window.
  engine::Event<CharacterType>& OnUnlockNow() { return _onUnlockNow; }
  void UnlockNow(CharacterType reward) { _onUnlockNow.Invoke(reward); }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Open();
  void Play();
  int CurrentLevel() const;
  int MarkedLevel(const Configs::LevelsConfig& levels, int current) const;
  void CreateLevelViews();
  void CreateLevelView(const LevelViewData& data);
  void ClearItems();
  void ShowHint(int rewardLevel);
  engine::Routine Delay();
  void OnLevelViewPlayingSound(LevelView& levelView);

  std::vector<engine::Ref<LevelView>> _levelViews;
  CharacterType _markedReward = CharacterType::None;
  int _markedLevel = 0;          // the level that wins the marked reward, counted from 1; 0: none
  engine::RoutineHandle _glide;  // the glide to the marked level, while it runs
  engine::Event<CharacterType> _onUnlockNow;
};

}  // namespace Scripts::UI::LevelProgression

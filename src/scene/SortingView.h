#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "scene/SortingLayout.h"
#include "sorting/SortingTemplates.h"

namespace engine {
class Node;
class UiImage;
class Label;
}  // namespace engine
class ConfigsHolder;

// The sorting puzzle's interface: the in-level panel with the level number and the next reward,
// the restart, undo and move counter, the first level's hint, the result window and the display
// stage of the reward character; it also registers the puzzle's templates and lets the pointer
// reach the board.
class SortingView {
 public:
  // `gameRoot` is the game window's node (the HUD with the settings button lives there).
  static void Build(engine::Node& canvas, engine::Node& gameRoot, engine::Node& world, ConfigsHolder& configs);

 private:
  struct Hud {
    engine::Node* root = nullptr;
    engine::Node* tutorText = nullptr;
    engine::Node* levelPlate = nullptr;
    std::vector<engine::Ref<engine::UiImage>> blockImages;
    std::vector<engine::Ref<engine::Label>> blockTexts;
    SortingLayout::Parts parts;                                  // placed for the window's shape
    Scripts::Game::Sorting::SortingTemplates::SceneLinks links;  // what the level manager drives
  };
  static engine::Node& BuildRewardStage(engine::Node& world);
  static Hud BuildHud(engine::Node& gameRoot);
  static void BuildNextReward(Hud& hud);
  static Scripts::Game::Sorting::UI::LevelCompleteView& BuildResult(engine::Node& canvas);
};

#pragma once

#include <functional>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "sorting/BoardCamera.h"

namespace engine {
class Button;
class EventSystem;
class UiRect;
}  // namespace engine

class ConfigsHolder;

namespace Scripts::Game::Sorting {

struct BoardLayout;
class Hand;
namespace UI {
class LevelCompleteView;
class MovesView;
class NextRewardView;
}  // namespace UI

// The sorting puzzle's templates, built from designer data (resources/Sorting/Board.json and the
// container layouts): the location "Prefabs/Mods/Sorting" (board camera, backdrop, drop catcher,
// hand, layouts and the level manager), a container "Prefabs/Sorting/TibbleContainer" and a
// creature "Prefabs/Sorting/Tibble".
class SortingTemplates {
 public:
  static constexpr const char* kLocation = "Prefabs/Mods/Sorting";
  static constexpr const char* kContainer = "Prefabs/Sorting/TibbleContainer";
  static constexpr const char* kTibble = "Prefabs/Sorting/Tibble";

  // What the location links to in the scene's interface: the level manager drives these while
  // the puzzle is played.
  struct SceneLinks {
    engine::Ref<engine::Node> tutorText;  // the first level's hint
    engine::Ref<ConfigsHolder> configs;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<UI::MovesView> movesView;
    engine::Ref<UI::NextRewardView> nextRewardView;
    engine::Ref<UI::LevelCompleteView> levelCompleteView;
    // The strips the screen's interface keeps at the window's edges, and a rectangle over the
    // whole canvas to measure the window by: the board is framed in what is left.
    std::function<BoardCamera::Strips(glm::vec2 canvas)> keepClear;
    engine::Ref<engine::UiRect> canvasArea;
  };

  static void Register(const SceneLinks& links);
  // Lets the UI event system see the containers and the drop catcher behind the interface.
  static void AddPointerRaycaster(engine::EventSystem& events);

 private:
  static void BuildLocation(const SceneLinks& links, engine::Node& root);
  static void BuildContainer(engine::Node& root);
  static void BuildTibble(engine::Node& root);
  static engine::Node* BuildBackdrop(const BoardLayout& board, engine::Node& root);
  static Hand& BuildHand(const BoardLayout& board, engine::Node& root);
};

}  // namespace Scripts::Game::Sorting

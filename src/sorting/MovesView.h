#pragma once

#include <string>

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Scripts::Game::Sorting {
class LevelManager;
}

namespace Scripts::Game::Sorting::UI {

// The move counter of the sorting screen, with the level's fewest moves as the target, and the
// undo button, which takes the last move back while there is one and the level has not ended.
class MovesView : public Singleton<MovesView> {
 public:
  // designer-set
  engine::Ref<engine::Label> movesText;
  engine::Ref<engine::Button> undoButton;
  engine::Ref<LevelManager> manager;  // set by the level manager while a level is played

  // "Moves: 3  (fewest 4)"; without a known fewest count only the moves.
  static std::string MovesText(int moves, int fewest);

  void Awake() override;
  void Update() override;
};

}  // namespace Scripts::Game::Sorting::UI

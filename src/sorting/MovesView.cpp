/*
 * Polls the level manager on every update for the move count and the undo state, and passes undo
 * clicks to whichever manager is linked at the time of the click.
 */
#include "sorting/MovesView.h"

#include "app/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting::UI {

std::string MovesView::MovesText(int moves, int fewest) {
  if (fewest <= 0) return Format("Moves: {0}", moves);
  return Format("Moves: {0}  (fewest {1})", moves, fewest);
}

void MovesView::Awake() {
  Singleton::Awake();
  if (engine::Button* undo = undoButton.get()) {
    undo->onClick.Subscribe(*this, [this] {
      if (LevelManager* level = manager.get()) level->Undo();
    });
  }
}

void MovesView::Update() {
  const LevelManager* level = manager.get();
  const auto* data = level ? level->CurrentLevelData() : nullptr;
  // With no manager both numbers are 0, so the label reads "Moves: 0" without the bracket.
  if (movesText) movesText->SetText(MovesText(level ? level->Moves() : 0, data ? data->FewestMoves : 0));
  if (undoButton) undoButton->interactable = level && level->CanUndo();
}

}  // namespace Scripts::Game::Sorting::UI

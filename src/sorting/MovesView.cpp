/*
 * Shows the move count with its target and offers undo. Update reads both from LevelManager on
 * every call, so the view keeps no state of its own and needs no subscription to the move event.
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
    undo->onClick.Subscribe(*this, [] {
      // Undo checks again whether it may run, and also refuses during a drag, when the button can
      // still be enabled.
      if (LevelManager* manager = LevelManager::Instance()) manager->Undo();
    });
  }
}

void MovesView::Update() {
  const LevelManager* manager = LevelManager::Instance();
  const auto* level = manager ? manager->CurrentLevelData() : nullptr;
  // Without a manager or level the text falls back to "Moves: 0".
  if (movesText) movesText->SetText(MovesText(manager ? manager->Moves() : 0, level ? level->FewestMoves : 0));
  if (undoButton) undoButton->interactable = manager && manager->CanUndo();
}

}  // namespace Scripts::Game::Sorting::UI

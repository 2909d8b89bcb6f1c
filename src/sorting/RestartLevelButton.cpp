/*
 * Subscribes to the button on waking. LevelManager is looked up at click time, so a click without
 * one does nothing.
 */
#include "sorting/RestartLevelButton.h"

#include "platform/ui/Button.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting::UI {

void RestartLevelButton::Awake() {
  Singleton::Awake();
  if (engine::Button* b = button.get()) {
    b->onClick.Subscribe(*this, [] {
      if (LevelManager* manager = LevelManager::Instance()) manager->LoadLevel();
    });
  }
}

}  // namespace Scripts::Game::Sorting::UI

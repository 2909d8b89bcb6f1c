/*
 * Turns the Escape key into a click on an existing button, so its own handlers do the closing.
 */
#include "scene/BackKey.h"

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"

void BackKey::Update() {
  if (engine::Runtime::Get().input().KeyPressed(kKey)) GoBack();
}

bool BackKey::Usable(const engine::Button* button) {
  return button && button->node().activeInHierarchy() && button->IsInteractable();
}

bool BackKey::GoBack() {
  // Walks back from the last button, so one press closes the top dialog and leaves those beneath
  // open.
  for (auto it = closeButtons.rbegin(); it != closeButtons.rend(); ++it) {
    if (engine::Button* button = it->get(); Usable(button)) {
      button->onClick.Invoke();
      return true;
    }
  }
  if (engine::Button* button = backButton.get(); Usable(button)) {
    button->onClick.Invoke();
    return true;
  }
  return false;
}

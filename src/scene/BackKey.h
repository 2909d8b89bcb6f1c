#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Button;
}

// The Escape key: closes the dialog on top, else goes back one screen (from a stage or the
// sorting puzzle to the menu), by pressing the button a player would press for it.
class BackKey : public engine::Component {
 public:
  static constexpr const char* kKey = "Escape";

  // The dialogs' close buttons, in drawing order (the last one draws on top of the others).
  std::vector<engine::Ref<engine::Button>> closeButtons;
  // The button that goes back one screen when no dialog is open.
  engine::Ref<engine::Button> backButton;

  void Update() override;
  // Presses the button Escape stands for now; false when there is none (the menu).
  bool GoBack();

 private:
  static bool Usable(const engine::Button* button);
};

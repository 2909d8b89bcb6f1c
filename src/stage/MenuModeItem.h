#pragma once

#include "app/MenuWindow.h"
#include "platform/core/Component.h"

// A menu entry: sets the menu mode, reports the game start, loads the mode's location and
// swaps the menu for the game window.
class MenuModeItem : public engine::Component {
 public:
  MenuWindow::GameModeType _mode = MenuWindow::GameModeType::Cute;  // designer-set
  bool _selectOnAwake = false;                                      // designer-set

  void Select();
  void Awake() override;
};

#pragma once

#include "platform/core/Component.h"

// The game window's way back to the menu: the stage is unloaded (its characters fall silent),
// the background goes, and the menu shows again.
class HomeButton : public engine::Component {
 public:
  void Click();
};

#pragma once

#include <string>

#include "platform/core/Component.h"

// Gives the button on its node a click: the sound plays when the button is clicked, unless the
// button's action played a sound of its own in the same frame.
class ClickSound : public engine::Component {
 public:
  std::string _sound = "Click";  // designer-set: the interface sound of a click

  void Awake() override;
};

#pragma once

#include "platform/core/Component.h"

// On every settings button: a press opens the settings window.
class SettingsButton : public engine::Component {
 public:
  void Click();
};

#pragma once

#include "app/MenuWindow.h"
#include "app/Singleton.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

// Shows the background template of the stage side behind the location.
class BackgroundManager : public Singleton<BackgroundManager> {
 public:
  engine::Ref<engine::Node> _backgroundRoot;  // designer-set

  void SetBackground(MenuWindow::GameModeType background);
  void ClearBackground();

 private:
  engine::Ref<engine::Node> _currentBackground;
};

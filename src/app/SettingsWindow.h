#pragma once

#include "app/WindowCore.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace engine {
class Slider;
class Node;
}  // namespace engine

// The settings: music volume, the puzzle cube's rotation sensitivity and, in the sorting
// puzzle only, a button back to the stage.
class SettingsWindow : public WindowCore {
 public:
  engine::Ref<engine::Slider> _musicVolume;
  engine::Ref<engine::Slider> _rotatationSensitive;
  engine::Ref<engine::Node> _goToMenuButton;

  // Opens the window; the go-to-menu button shows exactly when the current location is the
  // sorting puzzle (the argument does not change that).
  void Show(bool canGoToMenu);
  using WindowCore::Show;

  void LoadSettings();
  void UpdateMusicVolume();
  void UpdateRotationSensitive();
  // Leaves the sorting puzzle for the Music stage. The stage lives above this window: the scene
  // description subscribes the map to OnGoToMenu, which loads the stage and redraws its switch.
  void GoToMenu();
  engine::Event<>& OnGoToMenu() { return _onGoToMenu; }

 private:
  engine::Event<> _onGoToMenu;
};

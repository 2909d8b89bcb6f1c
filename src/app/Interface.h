#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

class MenuWindow;
class GameWindow;
class SettingsWindow;
class TutorialWindow;
class WindowCore;

// The user interface: the six windows, and the interface's start-up (60 frames per second and
// the saved settings applied).
class Interface : public Singleton<Interface> {
 public:
  struct WindowsPreset {
    engine::Ref<MenuWindow> Menu;
    engine::Ref<GameWindow> Game;
    engine::Ref<SettingsWindow> Settings;
    // The puzzle cube's and the recorder's windows live in folders above this one: the interface
    // holds them as windows only.
    engine::Ref<WindowCore> Unlock;
    engine::Ref<WindowCore> AudioRecorder;
    engine::Ref<TutorialWindow> Tutorial;
  };

  WindowsPreset _windows;
  const WindowsPreset& Windows() const { return _windows; }

  void Start() override;
};

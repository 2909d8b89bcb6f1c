#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

class MenuWindow;
class GameWindow;
class SettingsWindow;
class UnlockWindow;
class AudioRecorderWindow;
class TutorialWindow;

// The user interface: the six windows, and the interface's start-up (60 frames per second and
// the saved settings applied).
class Interface : public Singleton<Interface> {
 public:
  struct WindowsPreset {
    engine::Ref<MenuWindow> Menu;
    engine::Ref<GameWindow> Game;
    engine::Ref<SettingsWindow> Settings;
    engine::Ref<UnlockWindow> Unlock;
    engine::Ref<AudioRecorderWindow> AudioRecorder;
    engine::Ref<TutorialWindow> Tutorial;
  };

  WindowsPreset _windows;
  const WindowsPreset& Windows() const { return _windows; }

  void Start() override;
};

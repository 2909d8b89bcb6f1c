#pragma once

#include "platform/core/Component.h"

// The hidden node that writes the settings back (Saves::Save) when the application quits,
// pauses or loses focus, and when the helper itself is destroyed. Made once per run.
class GameStatusHelper : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "[Saves.Helper]";

  static bool Created();
  static void Create();

  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
};

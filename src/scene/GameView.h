#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace engine {
class Node;
class UiRect;
}  // namespace engine
class GameWindow;
class SoundPad;

// The game window "Game": the stage shows through it; on top the home, switch, restart and
// settings controls, at the bottom the sound pad.
class GameView {
 public:
  struct Built {
    GameWindow* window = nullptr;
    SoundPad* pad = nullptr;
    engine::UiRect* topBar = nullptr;  // the row of the top controls
    // The stage interface: shown on every stage, hidden in the sorting puzzle.
    std::vector<engine::Ref<engine::Node>> stageInterface;
  };
  static Built Build(engine::Node& canvas);

 private:
  static void BuildModeSwitch(engine::Node& hud);
  static engine::Node* BuildRestart(engine::Node& hud);
};

#pragma once

namespace engine {
class Node;
}

// The stage's save control, "SaveSongButton", beside the home button, and the message that
// says where a saved song went.
class SongView {
 public:
  // Builds both on the game window's HUD and returns the button's node.
  static engine::Node* Build(engine::Node& hud);
};

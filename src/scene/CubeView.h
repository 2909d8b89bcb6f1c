#pragma once

namespace engine {
class Node;
class Scene;
class Camera;
}  // namespace engine
class UnlockWindow;

// The puzzle-cube mini-game: its own 3D scene far from the stage (camera, cube root, confetti),
// the controller that runs it, and its window over the whole screen (back, the play hint, the
// completion panel with its finish control).
class CubeView {
 public:
  static UnlockWindow& Build(engine::Scene& scene, engine::Node& canvas);

 private:
  static engine::Camera& BuildWorld(engine::Scene& scene, UnlockWindow& window);
  static UnlockWindow& BuildWindow(engine::Node& canvas);
  static void BuildInside(engine::Node& parent, UnlockWindow& window);
};

#pragma once

namespace engine {
class Runtime;
struct Options;
}  // namespace engine

// The game's scene: the stage world (camera, location and background roots), the singletons
// that load locations and hold the stage switch, the analytics holders and the interface with
// its six windows, every designer-set field wired.
class MainScene {
 public:
  static void Build(engine::Runtime& runtime, const engine::Options& options);
  // Runs once before the scene is built: the analytics service starts.
  static void BeforeSceneLoad(engine::Runtime& runtime, const engine::Options& options);
};

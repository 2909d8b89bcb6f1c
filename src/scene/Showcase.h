#pragma once

namespace engine {
class Runtime;
struct Options;
}  // namespace engine

namespace scene {

// A look at the engine's drawing: every kind of UI widget on rounded, procedurally drawn
// plates beside a lit 3D sphere and capsule, with a second camera's view shown in the UI.
class Showcase {
 public:
  static void Build(engine::Runtime& runtime, const engine::Options& options);
};

}  // namespace scene

#pragma once

#include "content/GameModeType.h"

namespace engine {
class Node;
}
class PuzzleCube;

// The eight puzzle-cube templates "Prefabs/PuzzleCube/PuzzleCube_{0}", built from the designer
// data in PuzzleCube/PuzzleCube_{0}.json: rounded blocks on the probe's layer, each with its
// direction and a unit box collider scaled to its size, around the character root.
class CubeTemplates {
 public:
  static constexpr int kCount = 8;

  // Registers the templates with the runtime's templates (once per run, at start).
  static void Register();
  // Colours the blocks for the stage side of the character inside: candy colours on the cute
  // side, stone and ember on the scary one.
  static void Tint(PuzzleCube& cube, GameModeType side);

 private:
  static bool Build(int index, engine::Node& root);
};

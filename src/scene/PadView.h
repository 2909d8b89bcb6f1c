#pragma once

namespace engine {
class Node;
}

// The sound pad "Pad" at the bottom of the game window: one item per kind, named by the kind
// (the twenty characters, then the eight recording slots), on an adaptive two-row grid.
class PadView {
 public:
  static engine::Node* Build(engine::Node& window, engine::Node& dragLayer);

 private:
  static void BuildItem(engine::Node& grid, int kind, int siblingIndex);
};

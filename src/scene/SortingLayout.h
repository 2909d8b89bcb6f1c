#pragma once

#include <glm/glm.hpp>

#include "sorting/BoardCamera.h"

namespace engine {
class Node;
class UiRect;
}  // namespace engine

// Where the sorting screen's interface stands for the window's shape, and the strips it keeps
// at the edges, so that the board camera frames the containers in the rest. In landscape and
// square windows the "Next reward" panel stands at the left beside the board; in portrait the
// level plate steps down beside the second row of buttons (the top centre is the cute/scary
// switch's), the panel lies across under them, and the first level's hint takes two lines.
class SortingLayout {
 public:
  static constexpr float kMargin = 18.0f;
  static constexpr float kHudButton = 76.0f;

  // The nodes it places.
  struct Parts {
    engine::Node* panel = nullptr;  // "Next reward"
    engine::Node* title = nullptr;
    engine::Node* picture = nullptr;
    engine::Node* name = nullptr;
    engine::Node* hint = nullptr;
    engine::Node* tutorPlate = nullptr;  // the first level's hint
    engine::Node* undo = nullptr;
    engine::Node* levelPlate = nullptr;
  };

  // The panel lies across the top when the canvas is at least this much taller than wide.
  static bool PanelAcross(glm::vec2 canvas) { return canvas.y >= 1.3f * canvas.x; }
  // The strips for that canvas; the bottom one holds the first level's hint while it shows.
  static Scripts::Game::Sorting::BoardCamera::Strips KeepClear(glm::vec2 canvas, bool hintShown);
  static void Apply(const Parts& parts, glm::vec2 canvas);

 private:
  // The hint stays on one line, shrunk a little, down to this width; narrower, it wraps.
  static bool HintOnOneLine(glm::vec2 canvas) { return canvas.x >= 900.0f; }
  // Narrower than this the undo button steps down under the restart button, off the level plate.
  static bool UndoUnderRestart(glm::vec2 canvas) { return canvas.x < 800.0f; }
  static void PlacePanelBeside(const Parts& parts);
  static void PlacePanelAcross(const Parts& parts, glm::vec2 canvas);
};

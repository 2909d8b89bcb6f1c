#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "sorting/BoardCamera.h"

namespace engine {
class Node;
}  // namespace engine

// Places the sorting screen's interface for the window's shape, and says which strips it keeps at
// the edges, so that the board camera frames the containers in the rest. In landscape and square
// windows the "Next reward" panel stands at the left beside the board; in portrait the level
// plate steps down beside the second row of buttons, the panel lies across under them, and the
// first level's hint takes two lines. Where the cute/scary switch shows at the top centre of a
// narrow window, the level plate steps down under it. It lays out again whenever the window's
// size or the switch changes. Sits on a node that covers the canvas.
class SortingLayout : public engine::Component {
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
  // What the layout depends on besides the nodes.
  struct Shape {
    glm::vec2 canvas{0.0f};
    bool switchShown = false;  // the cute/scary switch at the top centre
    bool operator==(const Shape&) const = default;
  };

  Parts parts;                           // designer-set
  engine::Ref<engine::Node> modeSwitch;  // the game window's cute/scary switch, when there is one

  // The panel lies across the top when the canvas is at least this much taller than wide.
  static bool PanelAcross(glm::vec2 canvas) { return canvas.y >= 1.3f * canvas.x; }
  // The strips for that shape; the bottom one holds the first level's hint while it shows.
  static Scripts::Game::Sorting::BoardCamera::Strips KeepClear(const Shape& shape, bool hintShown);
  static void Apply(const Parts& parts, const Shape& shape);
  // The shape now.
  Shape Current() const;

  void OnEnable() override;
  void Update() override;

 private:
  // The hint stays on one line, shrunk a little, down to this width; narrower, it wraps.
  static bool HintOnOneLine(glm::vec2 canvas) { return canvas.x >= 900.0f; }
  // Narrower than this the undo button steps down under the restart button, off the level plate.
  static bool UndoUnderRestart(glm::vec2 canvas) { return canvas.x < 800.0f; }
  // Narrower than this the switch at the top centre would reach the level plate beside the home
  // button.
  static bool SwitchMeetsPlate(const Shape& shape) { return shape.switchShown && shape.canvas.x < 1230.0f; }
  static void PlacePanelBeside(const Parts& parts, const Shape& shape);
  static void PlacePanelAcross(const Parts& parts, glm::vec2 canvas);
  void Relayout();

  Shape _laidOutFor{{-1.0f, -1.0f}, false};
};

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "stage/StageLayout.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

// Frames the loaded stage for the shape of the window. Wide windows show the cells in one row,
// narrow ones (when the layout says how) in rows one behind the other. The camera keeps the
// direction and field of view of the arrangement's designed view and comes as near as it can
// while every cell, with the figure on it, stays on screen and inside the band between the top
// controls and the pad; it then tilts so that the cells sit in the middle of that band.
class StageFraming : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;     // designer-set: the stage camera
  engine::Ref<engine::UiRect> _topBar;     // designer-set: the row of controls at the top
  engine::Ref<engine::UiRect> _bottomBar;  // designer-set: the pad
  // How much of the window's width and of the band's height the cells may take.
  float widthFill = 0.97f;
  float bandFill = 0.9f;
  // Where the cells sit in the band's spare height: 0 at its bottom, 0.5 in the middle. Low, so
  // that what is spare shows as the stage's wall and sky rather than under its floor.
  float bandPlace = 0.3f;

  // Places the cells and the camera for the stage of `mode` in the current window.
  void Frame(GameModeType mode);

  void Update() override;

 private:
  // The free band in normalised device heights (-1 bottom, 1 top).
  glm::vec2 Band() const;
  const StageLayout* Layout(GameModeType mode);
  // Moves the current location's cells to their places in one row or in rows.
  static void ArrangeCells(const StageLayout& layout, const StageLayout::Rows* rows);

  // The camera's distance from the view's target and its tilt that frame the cells.
  glm::vec2 FitFor(const StageLayout& layout, const StageLayout::Rows* rows, float aspect, glm::vec2 band) const;
  static void Place(engine::Camera& camera, const StageLayout::View& view, const glm::vec3& back,
                    glm::vec2 distanceAndTilt);

  // The last fit, kept while the window, the band and the stage stay the same.
  struct Fit {
    struct Key {
      GameModeType mode;
      int width, height;
      glm::vec2 band;
      bool operator==(const Key&) const = default;
    };
    Key key;
    glm::vec2 distanceAndTilt;
  };
  std::optional<StageLayout> _layout;
  std::optional<Fit> _fit;
};

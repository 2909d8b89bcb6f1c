#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

namespace Scripts::Game::Sorting {

// Turns the main camera onto the sorting board (the plane z = 0, seen along -z) while the sorting
// location is loaded, and gives the stage its view back when the last board goes (a reload makes
// the new board before the old one is destroyed). The view frames the level's containers as large
// as the window allows, clear of the strips the interface keeps for its panels and buttons, on
// every window shape; the backdrop follows so that it always fills the view.
class BoardCamera : public engine::Component {
 public:
  // What the interface keeps for itself at the window's edges, in canvas units.
  struct Strips {
    float left = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  // designer-set
  float distance = 130.0f;        // from the camera to the board's plane
  float minFieldOfView = 18.0f;   // on the window's shorter side, degrees: the closest the view comes
  glm::vec2 margin{6.0f, 17.0f};  // around the container points: half a container and some air
  // The interface's strips for a canvas of that size (none when unset).
  std::function<Strips(glm::vec2 canvas)> keepClear;
  // A rectangle that covers the canvas, to measure the window in canvas units (unset: pixels).
  engine::Ref<engine::UiRect> canvasArea;
  engine::Ref<engine::Node> backdrop;  // kept filling the view behind the board
  glm::vec2 backdropSize{320.0f, 180.0f};

  // The board to frame: the rectangle of the container points of the level (world x, y).
  void Fit(glm::vec2 min, glm::vec2 max);

  // The vertical field of view and where the camera looks, for a window of this size in canvas
  // units.
  struct Framing {
    float fieldOfView;
    glm::vec2 lookAt;
  };
  Framing FrameFor(glm::vec2 canvas) const;
  // How large a board of container points from `min` to `max` shows in that window: canvas
  // units per world unit on the board's plane.
  float ScaleFor(glm::vec2 min, glm::vec2 max, glm::vec2 canvas) const;
  // The window in canvas units now (zero before there is a main camera).
  glm::vec2 Canvas() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct View {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f;
  };
  static int _boards;
  static View _stageView;
  void Place(engine::Camera& camera) const;
  // The view's height in world units at the board's plane for that board.
  float ViewHeight(glm::vec2 min, glm::vec2 max, glm::vec2 canvas) const;

  glm::vec2 _min{-32.0f, -19.0f};
  glm::vec2 _max{32.0f, 19.0f};
  bool _placed = false;
};

}  // namespace Scripts::Game::Sorting

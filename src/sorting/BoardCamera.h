#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}

namespace Scripts::Game::Sorting {

// Turns the main camera onto the sorting board (the plane z = 0, seen along -z) while the sorting
// location is loaded, and gives the stage its view back when the last board goes (a reload makes
// the new board before the old one is destroyed). The view frames the level's containers as large
// as the window allows, clear of the strips the interface keeps at the left (the reward panel), at
// the top (level, moves, buttons) and at the bottom (the hint), on every window shape; the
// backdrop follows so that it always fills the view.
class BoardCamera : public engine::Component {
 public:
  // designer-set
  float distance = 130.0f;        // from the camera to the board's plane
  float minFieldOfView = 18.0f;   // vertical, degrees: the closest the view comes
  glm::vec2 margin{6.0f, 17.0f};  // around the container points: half a container and some air
  float reservedLeft = 0.0f;      // the interface's strips, in screen heights
  float reservedTop = 0.0f;
  float reservedBottom = 0.0f;
  engine::Ref<engine::Node> backdrop;  // kept filling the view behind the board
  glm::vec2 backdropSize{320.0f, 180.0f};

  // The board to frame: the rectangle of the container points of the level (world x, y).
  void Fit(glm::vec2 min, glm::vec2 max);

  // The vertical field of view and where the camera looks, for a window of this aspect.
  struct Framing {
    float fieldOfView;
    glm::vec2 lookAt;
  };
  Framing FrameFor(float aspect) const;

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

  glm::vec2 _min{-32.0f, -19.0f};
  glm::vec2 _max{32.0f, 19.0f};
  bool _placed = false;
};

}  // namespace Scripts::Game::Sorting

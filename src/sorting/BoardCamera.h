#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {
class Camera;
}

namespace Scripts::Game::Sorting {

// Turns the main camera onto the sorting board while the sorting location is loaded, and gives
// the stage its view back when the last board goes (a reload makes the new board before the old
// one is destroyed). On every window shape the board stays clear of the strip at the left that
// the interface keeps for its reward panel: the view slides so that the board is centred in the
// rest, and widens when the rest is too narrow for the board.
class BoardCamera : public engine::Component {
 public:
  // designer-set
  glm::vec3 position{0.0f, 0.0f, 130.0f};
  glm::vec3 target{0.0f};
  float fieldOfView = 42.0f;     // vertical, degrees, when the window is wide enough
  float boardHalfWidth = 40.0f;  // world units either side of the target that must show
  float reservedLeft = 0.0f;     // width of the left strip, in screen heights

  // The field of view and the sideways shift of the view for a window of this aspect.
  struct Framing {
    float fieldOfView;
    float shiftX;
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

  bool _placed = false;
};

}  // namespace Scripts::Game::Sorting

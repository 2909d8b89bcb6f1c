#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace Scripts::Game::Sorting {

// Turns the main camera onto the sorting board while the sorting location is loaded, and gives
// the stage its view back when the last board goes (a reload makes the new board before the old
// one is destroyed).
class BoardCamera : public engine::Component {
 public:
  // designer-set
  glm::vec3 position{0.0f, 0.0f, 130.0f};
  glm::vec3 target{0.0f};
  float fieldOfView = 42.0f;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct View {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 0.0f;
  };
  static int _boards;
  static View _stageView;
  bool _placed = false;
};

}  // namespace Scripts::Game::Sorting

#include "sorting/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"

namespace Scripts::Game::Sorting {

int BoardCamera::_boards = 0;
BoardCamera::View BoardCamera::_stageView;

void BoardCamera::Awake() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  if (_boards++ == 0)
    _stageView = {camera->node().worldPosition(), camera->node().worldRotation(), camera->fieldOfView};
  _placed = true;
  Place(*camera);
}

BoardCamera::Framing BoardCamera::FrameFor(float aspect) const {
  const float distance = glm::length(position - target);
  const float free = aspect > 0.0f ? std::max(0.1f, 1.0f - reservedLeft / aspect) : 1.0f;
  float height = 2.0f * distance * std::tan(glm::radians(fieldOfView) * 0.5f);
  // The part of the view right of the strip must hold the whole board.
  height = std::max(height, 2.0f * boardHalfWidth / (aspect * free));
  const float width = height * aspect;
  return {glm::degrees(2.0f * std::atan(height * 0.5f / distance)), -(1.0f - free) * width * 0.5f};
}

void BoardCamera::Place(engine::Camera& camera) const {
  const Framing framing = FrameFor(camera.aspect());
  const glm::vec3 shift(framing.shiftX, 0.0f, 0.0f);
  camera.node().SetWorldPosition(position + shift);
  camera.fieldOfView = framing.fieldOfView;
  camera.LookAt(target + shift);
}

void BoardCamera::Update() {
  // The window may change shape at any time.
  if (engine::Camera* camera = _placed ? engine::Camera::Main() : nullptr) Place(*camera);
}

void BoardCamera::OnDestroy() {
  if (!_placed) return;
  _placed = false;
  if (--_boards > 0) return;
  if (engine::Camera* camera = engine::Camera::Main()) {
    camera->node().SetWorldPosition(_stageView.position);
    camera->node().SetWorldRotation(_stageView.rotation);
    camera->fieldOfView = _stageView.fieldOfView;
  }
}

}  // namespace Scripts::Game::Sorting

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

void BoardCamera::Fit(glm::vec2 min, glm::vec2 max) {
  _min = min;
  _max = max;
  if (engine::Camera* camera = _placed ? engine::Camera::Main() : nullptr) Place(*camera);
}

BoardCamera::Framing BoardCamera::FrameFor(float aspect) const {
  const glm::vec2 half = (_max - _min) * 0.5f + margin;
  const glm::vec2 centre = (_max + _min) * 0.5f;
  const float freeWidth = aspect > 0.0f ? std::max(0.1f, 1.0f - reservedLeft / aspect) : 1.0f;
  const float freeHeight = std::max(0.1f, 1.0f - reservedTop - reservedBottom);
  // The view's height in world units at the board: enough for the board in the free part, in
  // both directions, and no closer than the closest view.
  float height = 2.0f * distance * std::tan(glm::radians(minFieldOfView) * 0.5f);
  height = std::max(height, 2.0f * half.y / freeHeight);
  height = std::max(height, 2.0f * half.x / (aspect * freeWidth));
  const float width = height * aspect;
  // Look past the board's centre so that it sits in the middle of the free part.
  const glm::vec2 shift(-(1.0f - freeWidth) * width * 0.5f, (reservedTop - reservedBottom) * height * 0.5f);
  return {glm::degrees(2.0f * std::atan(height * 0.5f / distance)), centre + shift};
}

void BoardCamera::Place(engine::Camera& camera) const {
  const Framing framing = FrameFor(camera.aspect());
  camera.node().SetWorldPosition({framing.lookAt, distance});
  camera.fieldOfView = framing.fieldOfView;
  camera.LookAt({framing.lookAt, 0.0f});
  if (engine::Node* back = backdrop.get()) {
    // Covers the view at its own depth, its picture's proportions kept.
    const float depth = distance - back->worldPosition().z;
    const float height = 2.0f * depth * std::tan(glm::radians(framing.fieldOfView) * 0.5f);
    const float scale = 1.02f * std::max(height * camera.aspect() / backdropSize.x, height / backdropSize.y);
    back->SetWorldPosition({framing.lookAt, back->worldPosition().z});
    back->SetLocalScale(glm::vec3(scale, scale, 1.0f));
  }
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

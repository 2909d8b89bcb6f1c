#include "sorting/BoardCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

namespace Scripts::Game::Sorting {

namespace {

// The free part of the window as fractions of its width and height, and the strips themselves.
struct FreePart {
  glm::vec2 fraction;
  BoardCamera::Strips strips;
};

FreePart FreePartOf(const BoardCamera& camera, glm::vec2 canvas) {
  BoardCamera::Strips strips = camera.keepClear ? camera.keepClear(canvas) : BoardCamera::Strips{};
  const glm::vec2 size = glm::max(canvas, glm::vec2(1.0f));
  strips = {strips.left / size.x, strips.top / size.y, strips.bottom / size.y};
  return {{std::max(0.1f, 1.0f - strips.left), std::max(0.1f, 1.0f - strips.top - strips.bottom)}, strips};
}

}  // namespace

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

glm::vec2 BoardCamera::Canvas() const {
  if (const engine::UiRect* area = canvasArea.get(); area && area->size().x > 0.0f && area->size().y > 0.0f)
    return area->size();
  const engine::Camera* camera = engine::Camera::Main();
  return camera ? glm::vec2(camera->pixelSize()) : glm::vec2(0.0f);
}

float BoardCamera::ViewHeight(glm::vec2 min, glm::vec2 max, glm::vec2 canvas) const {
  const float aspect = canvas.y > 0.0f ? canvas.x / canvas.y : 1.0f;
  const glm::vec2 half = (max - min) * 0.5f + margin;
  const glm::vec2 free = FreePartOf(*this, canvas).fraction;
  // Enough for the board in the free part, in both directions, and no closer than the closest
  // view, which holds for the window's shorter side (a portrait window's width).
  const float closest = 2.0f * distance * std::tan(glm::radians(minFieldOfView) * 0.5f);
  float height = closest * std::max(1.0f, 1.0f / aspect);
  height = std::max(height, 2.0f * half.y / free.y);
  return std::max(height, 2.0f * half.x / (aspect * free.x));
}

float BoardCamera::ScaleFor(glm::vec2 min, glm::vec2 max, glm::vec2 canvas) const {
  return canvas.y / ViewHeight(min, max, canvas);
}

BoardCamera::Framing BoardCamera::FrameFor(glm::vec2 canvas) const {
  const float aspect = canvas.y > 0.0f ? canvas.x / canvas.y : 1.0f;
  const FreePart free = FreePartOf(*this, canvas);
  const float height = ViewHeight(_min, _max, canvas);
  const float width = height * aspect;
  // Look past the board's centre so that it sits in the middle of the free part.
  const glm::vec2 shift(-free.strips.left * width * 0.5f, (free.strips.top - free.strips.bottom) * height * 0.5f);
  return {glm::degrees(2.0f * std::atan(height * 0.5f / distance)), (_max + _min) * 0.5f + shift};
}

void BoardCamera::Place(engine::Camera& camera) const {
  const Framing framing = FrameFor(Canvas());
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

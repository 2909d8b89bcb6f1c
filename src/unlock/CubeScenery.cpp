#include "unlock/CubeScenery.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/Format.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

namespace {

constexpr float kMargin = 1.02f;  // a little more than the view, so no edge ever shows

// The picture's tint: a little softened, so that the blocks stand out in front of it.
constexpr glm::vec4 kCuteSky{0.9f, 0.88f, 0.97f, 1.0f};
constexpr glm::vec4 kScarySky{0.85f, 0.8f, 0.92f, 1.0f};

}  // namespace

void CubeScenery::SetSide(GameModeType side) {
  const bool scary = side == GameModeType::Scary;
  engine::SpriteRenderer* sky = _sky.get();
  if (!sky) return;
  // The stage's own sky pictures; without one the camera's plain colour shows.
  const std::string picture = Format("UI/Backgrounds/{0}", scary ? "Scary" : "Cute");
  engine::Resources& resources = engine::Resources::Get();
  sky->sprite = resources.Resolve(picture, {".png"}) ? resources.Load<engine::Sprite>(picture) : nullptr;
  sky->color = scary ? kScarySky : kCuteSky;
  sky->node().SetActive(sky->sprite != nullptr);
  CoverView();
}

void CubeScenery::Update() { CoverView(); }

void CubeScenery::CoverView() {
  engine::Camera* camera = _camera.get();
  engine::SpriteRenderer* sky = _sky.get();
  if (!camera || !sky || !sky->sprite) return;
  const glm::vec2 size = sky->LocalSize();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // Square to the camera, centred on its line of sight, as far away as it was placed.
  engine::Node& node = sky->node();
  const glm::vec3 eye = camera->node().worldPosition();
  const glm::vec3 forward = camera->forward();
  const float distance = glm::length(node.worldPosition() - eye);
  node.SetWorldPosition(eye + forward * distance);
  node.SetWorldRotation(camera->node().worldRotation());
  const float height = 2.0f * distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const glm::vec2 view(height * camera->aspect(), height);
  const float cover = std::max(view.x / size.x, view.y / size.y) * kMargin;
  node.SetLocalScale(glm::vec3(cover, cover, 1.0f));
}

/*
 * Keeps the stage in view between the top and bottom bars on any screen shape. Each frame with a
 * stage loaded, Update takes the mode's designed layout, measures the free band, backs the camera
 * off along its designed line of sight and tilts it to place the target.
 */
#include "stage/StageFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "app/PlayMode.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"

const StageLayout* StageFraming::Layout(GameModeType mode) {
  if (mode != GameModeType::Cute && mode != GameModeType::Scary) return nullptr;
  // The layout is cached until the mode changes; a failed load is tried again on the next call.
  if (!_layout || _layout->mode != mode) _layout = StageLayout::Load(mode);
  return _layout ? &*_layout : nullptr;
}

glm::vec2 StageFraming::Band() const {
  const float height = static_cast<float>(engine::Runtime::Get().screen().height());
  float bottom = 0.0f, top = height;
  if (const engine::UiRect* bar = _bottomBar.get(); bar && bar->node().activeInHierarchy()) {
    const glm::vec4 r = bar->WorldRect();
    bottom = std::clamp(r.y + r.w, 0.0f, height);
  }
  if (const engine::UiRect* bar = _topBar.get(); bar && bar->node().activeInHierarchy())
    top = std::clamp(bar->WorldRect().y, bottom + 1.0f, height);
  // Maps pixels to -1 at the bottom and 1 at the top: on a 1000-pixel screen, edges at 200 and 900
  // give -0.6 and 0.8.
  return {bottom / height * 2.0f - 1.0f, top / height * 2.0f - 1.0f};
}

void StageFraming::Frame(GameModeType mode) {
  engine::Camera* camera = _camera.get();
  const StageLayout* layout = Layout(mode);
  const auto& screen = engine::Runtime::Get().screen();
  if (!camera || !layout || screen.width() <= 0 || screen.height() <= 0) return;
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  const glm::vec2 band = Band();
  const float halfBand = (band.y - band.x) * 0.5f;
  const float referenceHalfBand = referenceBand.y - referenceBand.x;  // (top - bottom) * 2 / 2
  const float referenceCentre = referenceBand.x + referenceBand.y - 1.0f;
  // Back away until the designed width and the designed band height are both in view.
  const float distanceScale = std::max(referenceAspect / aspect, referenceHalfBand / halfBand);
  const glm::vec3 target = layout->cameraTarget;
  // A screen of aspect 0.4 against a reference of 0.5 needs a scale of at least 1.25. The scale
  // can also fall below 1 and bring the camera nearer.
  const glm::vec3 position = target + (layout->cameraPosition - target) * distanceScale;
  camera->fieldOfView = layout->cameraFieldOfView;
  camera->node().SetWorldPosition(position);
  camera->LookAt(target);
  // Where the target sat in the designed band, relative to the band's centre and height, it
  // sits in this one: tilt up or down by the angle that puts it there.
  const float targetHeight = (band.x + band.y) * 0.5f + halfBand * (-referenceCentre / referenceHalfBand);
  // LookAt has just centred the target, so the tilt is measured from the screen's middle. A
  // reference band of 0.2 to 0.9 and a real band of -0.6 to 0.8 match, giving height 0 and no
  // tilt; a full-screen band gives about -0.14, and the camera tilts up to lower the target.
  const float tilt = std::atan(-targetHeight * std::tan(glm::radians(camera->fieldOfView) * 0.5f));
  camera->node().SetLocalRotation(camera->node().localRotation() * glm::angleAxis(tilt, glm::vec3(1, 0, 0)));
}

void StageFraming::Update() {
  if (const auto mode = PlayMode::Get().LocationMode()) Frame(*mode);
}

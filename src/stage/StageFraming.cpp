#include "stage/StageFraming.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "app/PlayMode.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiRect.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {

// A camera looking at `target` from `target + back * distance`, tilted up by `tilt` radians.
struct Pose {
  glm::vec3 position, right, up, forward;
};

Pose PoseAt(const glm::vec3& target, const glm::vec3& back, float distance, float tilt) {
  Pose pose;
  pose.position = target + back * distance;
  const glm::vec3 forward = -back;
  pose.right = glm::normalize(glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
  const glm::vec3 up = glm::cross(pose.right, forward);
  pose.forward = forward * std::cos(tilt) + up * std::sin(tilt);
  pose.up = up * std::cos(tilt) - forward * std::sin(tilt);
  return pose;
}

// How far off the view's axis the points lie: the largest horizontal tangent and the lowest and
// highest vertical angles.
struct Spread {
  float across = 0.0f, low = 0.0f, high = 0.0f;
};

Spread SpreadOf(const Pose& pose, const std::vector<glm::vec3>& points) {
  Spread s{0.0f, 10.0f, -10.0f};
  for (const glm::vec3& p : points) {
    const glm::vec3 v = p - pose.position;
    const float depth = std::max(glm::dot(v, pose.forward), 1e-3f);
    s.across = std::max(s.across, std::abs(glm::dot(v, pose.right)) / depth);
    const float angle = std::atan2(glm::dot(v, pose.up), depth);
    s.low = std::min(s.low, angle);
    s.high = std::max(s.high, angle);
  }
  return s;
}

// The outline of the room each cell keeps in view: the round of its ring and pedestal on the
// floor, and the same round at the height of the figure on it.
std::vector<glm::vec3> CellCorners(const std::vector<glm::vec3>& cells, float radius, float height) {
  constexpr int kAround = 12;
  std::vector<glm::vec3> corners;
  corners.reserve(cells.size() * kAround * 2);
  for (const glm::vec3& c : cells)
    for (int k = 0; k < kAround; ++k) {
      const float angle = glm::two_pi<float>() * static_cast<float>(k) / kAround;
      const glm::vec3 round(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
      corners.push_back(c + round);
      corners.push_back(c + round + glm::vec3(0.0f, height, 0.0f));
    }
  return corners;
}

}  // namespace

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

void StageFraming::ArrangeCells(const StageLayout& layout, const StageLayout::Rows* rows) {
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (!location || location->Mode() != layout.mode) return;
  // The one row's box, or the same box from its foot to the rows' height.
  glm::vec3 size = layout.colliderSize, center = layout.colliderCenter;
  if (rows) {
    const float foot = center.y - size.y * 0.5f;
    size.y = rows->colliderHeight - foot;
    center.y = foot + size.y * 0.5f;
  }
  const auto& cells = location->Cells();
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    engine::Node& cell = cells[i]->node();
    const glm::vec3 place = layout.CellPosition(static_cast<int>(i), rows);
    if (cell.localPosition() != place) cell.SetLocalPosition(place);
    auto* box = cell.GetComponent<engine::BoxCollider>();
    if (box && (box->size() != size || box->center() != center)) {
      box->SetSize(size);
      box->SetCenter(center);
    }
    // The light over a selected cell stays within the room that takes the drop.
    if (engine::Node* light = cell.Find("Highlight"); light && layout.highlightHeight > 0.0f) {
      const float height = std::min(layout.highlightHeight, center.y + size.y * 0.5f);
      const glm::vec3 scale(1.0f, height / layout.highlightHeight, 1.0f);
      if (light->localScale() != scale) {
        light->SetLocalPosition({0.0f, height * 0.5f, 0.0f});
        light->SetLocalScale(scale);
      }
    }
  }
}

void StageFraming::Frame(GameModeType mode) {
  engine::Camera* camera = _camera.get();
  const StageLayout* layout = Layout(mode);
  const auto& screen = engine::Runtime::Get().screen();
  if (!camera || !layout || screen.width() <= 0 || screen.height() <= 0) return;
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  const StageLayout::Rows* rows = layout->RowsFor(aspect);
  ArrangeCells(*layout, rows);
  const StageLayout::View view = layout->CameraView(rows);
  const glm::vec3 back = glm::normalize(view.position - view.target);
  const glm::vec2 band = Band();
  // The same stage, window and band as last frame: the same fit.
  const Fit::Key key{mode, screen.width(), screen.height(), band};
  if (!_fit || !(_fit->key == key)) _fit = Fit{key, FitFor(*layout, rows, aspect, band)};
  Place(*camera, view, back, _fit->distanceAndTilt);
}

glm::vec2 StageFraming::FitFor(const StageLayout& layout, const StageLayout::Rows* rows, float aspect,
                               glm::vec2 band) const {
  // The cells as the arrangement places them, on the stage's floor.
  std::vector<glm::vec3> cells;
  for (int i = 0; i < layout.cellCount; ++i)
    cells.push_back(layout.CellPosition(i, rows) + glm::vec3(0.0f, 0.0f, layout.cellsDepth));
  const float radius = std::max(layout.bodyRadius, layout.ringRadius);
  const std::vector<glm::vec3> corners = CellCorners(cells, radius, layout.figureHeight);

  const StageLayout::View view = layout.CameraView(rows);
  const glm::vec3 back = glm::normalize(view.position - view.target);
  const float designed = glm::length(view.position - view.target);
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  const float bandLow = std::atan(band.x * tanHalf), bandHigh = std::atan(band.y * tanHalf);
  const float room = (bandHigh - bandLow) * bandFill;
  const float across = tanHalf * aspect * widthFill;

  // The tilt that puts the cells at their place in the band, seen from `distance`.
  auto tiltAt = [&](float distance) {
    const Spread s = SpreadOf(PoseAt(view.target, back, distance, 0.0f), corners);
    const float spare = std::max(0.0f, bandHigh - bandLow - (s.high - s.low));
    return s.low - (bandLow + spare * bandPlace);
  };
  auto fits = [&](float distance) {
    const Spread s = SpreadOf(PoseAt(view.target, back, distance, tiltAt(distance)), corners);
    return s.across <= across && s.high - s.low <= room;
  };
  // The nearest distance at which everything fits (farther always fits better).
  float nearest = designed * 0.2f, farthest = designed * 20.0f;
  for (int step = 0; step < 40; ++step) {
    const float middle = 0.5f * (nearest + farthest);
    (fits(middle) ? farthest : nearest) = middle;
  }
  return {farthest, tiltAt(farthest)};
}

void StageFraming::Place(engine::Camera& camera, const StageLayout::View& view, const glm::vec3& back,
                         glm::vec2 distanceAndTilt) {
  camera.fieldOfView = view.fieldOfView;
  camera.node().SetWorldPosition(view.target + back * distanceAndTilt.x);
  camera.LookAt(view.target);
  camera.node().SetLocalRotation(camera.node().localRotation() * glm::angleAxis(distanceAndTilt.y, glm::vec3(1, 0, 0)));
}

void StageFraming::Update() {
  if (const auto mode = PlayMode::Get().LocationMode()) Frame(*mode);
}

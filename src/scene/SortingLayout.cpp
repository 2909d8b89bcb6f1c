#include "scene/SortingLayout.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRect.h"

namespace {

using Strips = Scripts::Game::Sorting::BoardCamera::Strips;

// Canvas units, from the top of the window.
constexpr float kTopBar = 137.0f;           // the level plate and the top row of buttons
constexpr float kTwoRowBar = 236.0f;        // with the map and undo buttons under the top row
constexpr float kAcrossHeight = 160.0f;     // the panel across the top in portrait
constexpr float kPlateHeight = 112.0f;      // the level plate
constexpr float kPlateInRow = 144.0f;       // the level plate's top edge in portrait, in the second row
constexpr float kPlateUnderSwitch = 96.0f;  // its top edge under the cute/scary switch
constexpr float kAcrossTop = 268.0f;        // the panel's top edge in portrait, under the level plate
constexpr float kPanelWidth = 220.0f, kPanelHeight = 320.0f;
constexpr float kHintWidth = 960.0f, kHintHeight = 84.0f, kHintTwoLines = 116.0f, kHintLift = 20.0f;

void Put(engine::Node* node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size, glm::vec2 pos) {
  if (engine::UiRect* rect = node ? node->GetComponent<engine::UiRect>() : nullptr)
    rect->Place(anchorMin, anchorMax, pivot, size, pos);
}

// A fixed-size rectangle with its pivot at one point of its parent.
void PutAt(engine::Node* node, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
  Put(node, anchor, anchor, anchor, size, pos);
}

// The panel's texts: centred in the standing panel, from the left beside the picture across.
void Align(const SortingLayout::Parts& p, engine::TextAlign alignment) {
  for (engine::Node* node : {p.title, p.name, p.hint})
    if (engine::Label* label = node ? node->GetComponent<engine::Label>() : nullptr) label->alignment = alignment;
}

}  // namespace

Strips SortingLayout::KeepClear(const Shape& shape, bool hintShown) {
  const glm::vec2 canvas = shape.canvas;
  float top = UndoUnderRestart(canvas) ? kTwoRowBar : kTopBar;
  if (SwitchMeetsPlate(shape)) top = std::max(top, kPlateUnderSwitch + kPlateHeight + 14.0f);
  const float hint = hintShown ? (HintOnOneLine(canvas) ? kHintHeight : kHintTwoLines) : 0.0f;
  const float bottom = kHintLift + hint + 14.0f;
  if (PanelAcross(canvas)) return {0.0f, kAcrossTop + kAcrossHeight + 14.0f, bottom};
  return {kMargin * 2 + kPanelWidth, top, bottom};
}

void SortingLayout::PlacePanelBeside(const Parts& p, const Shape& shape) {
  Align(p, engine::TextAlign::Center);
  // Beside the home button, or under the switch.
  const float plateTop = SwitchMeetsPlate(shape) ? kPlateUnderSwitch : kMargin - 8.0f;
  PutAt(p.levelPlate, {0.0f, 1.0f}, {330.0f, kPlateHeight}, {kMargin * 2 + kHudButton * 1.3f, -plateTop});
  PutAt(p.panel, {0.0f, 0.5f}, {kPanelWidth, kPanelHeight}, {kMargin, -24.0f});  // under the map button
  // Top to bottom inside the panel's face: title, picture, name, hint.
  PutAt(p.title, {0.5f, 1.0f}, {kPanelWidth - 60.0f, 40.0f}, {0.0f, -30.0f});
  PutAt(p.picture, {0.5f, 1.0f}, {110.0f, 110.0f}, {0.0f, -66.0f});
  PutAt(p.name, {0.5f, 1.0f}, {kPanelWidth - 60.0f, 28.0f}, {0.0f, -179.0f});
  PutAt(p.hint, {0.5f, 0.0f}, {kPanelWidth - 60.0f, 72.0f}, {0.0f, 36.0f});
}

void SortingLayout::PlacePanelAcross(const Parts& p, glm::vec2 canvas) {
  const float width = std::min(canvas.x - kMargin * 2, 720.0f);
  PutAt(p.panel, {0.5f, 1.0f}, {width, kAcrossHeight}, {0.0f, -kAcrossTop});
  // Beside the map button, under the home button.
  PutAt(p.levelPlate, {0.0f, 1.0f}, {330.0f, kPlateHeight}, {150.0f, -kPlateInRow});
  // The picture at the left, the title, name and hint beside it, read from their left edge.
  const float left = 176.0f, column = width - left - 40.0f;
  PutAt(p.picture, {0.0f, 0.5f}, {136.0f, 136.0f}, {30.0f, 2.0f});
  PutAt(p.title, {0.0f, 1.0f}, {column, 30.0f}, {left, -26.0f});
  PutAt(p.name, {0.0f, 1.0f}, {column, 30.0f}, {left, -58.0f});
  PutAt(p.hint, {0.0f, 1.0f}, {column, 36.0f}, {left, -90.0f});
  Align(p, engine::TextAlign::Left);
}

SortingLayout::Shape SortingLayout::Current() const {
  const engine::UiRect* rect = node().GetComponent<engine::UiRect>();
  const engine::Node* button = modeSwitch.get();
  return {rect ? rect->size() : glm::vec2(0.0f), button && button->activeInHierarchy()};
}

void SortingLayout::OnEnable() { Relayout(); }

void SortingLayout::Update() {
  if (Current() != _laidOutFor) Relayout();
}

void SortingLayout::Relayout() {
  _laidOutFor = Current();
  if (_laidOutFor.canvas.x > 0.0f && _laidOutFor.canvas.y > 0.0f) Apply(parts, _laidOutFor);
}

void SortingLayout::Apply(const Parts& p, const Shape& shape) {
  const glm::vec2 canvas = shape.canvas;
  if (PanelAcross(canvas))
    PlacePanelAcross(p, canvas);
  else
    PlacePanelBeside(p, shape);
  // One line, shrunk whole when the window is a little narrower than the plate; two lines in a
  // narrow window, where shrinking would make the type too small to read.
  if (HintOnOneLine(canvas)) {
    const float scale = std::min(1.0f, (canvas.x - 2 * kMargin) / kHintWidth);
    PutAt(p.tutorPlate, {0.5f, 0.0f}, {kHintWidth, kHintHeight}, {0.0f, kHintLift});
    if (p.tutorPlate) p.tutorPlate->SetLocalScale({scale, scale, 1.0f});
  } else {
    PutAt(p.tutorPlate, {0.5f, 0.0f}, {canvas.x - 2 * kMargin, kHintTwoLines}, {0.0f, kHintLift});
    if (p.tutorPlate) p.tutorPlate->SetLocalScale({1.0f, 1.0f, 1.0f});
  }
  // The undo button beside the restart button, or under it, in the top row's places (buttons
  // are pivoted at their centre, half a button in from the corner point of those places).
  constexpr float kRow = -kMargin - kHudButton * 0.5f;
  const glm::vec2 beside(-kMargin * 3 - kHudButton * 2.5f, kRow);
  const glm::vec2 under(-kMargin * 2 - kHudButton * 1.5f, kRow - kHudButton - kMargin);
  Put(p.undo, {1.0f, 1.0f}, {1.0f, 1.0f}, glm::vec2(0.5f), glm::vec2(kHudButton),
      (UndoUnderRestart(canvas) ? under : beside) - kHudButton * 0.5f);
}

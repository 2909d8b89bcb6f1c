#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class UiRect;

// The root of a screen-space overlay: its rectangle is the whole drawable surface, origin at
// the bottom-left corner, y up, so every UI node below it has its world position in pixels.
// Canvases draw in ascending sortOrder (later ones on top) and take pointer hits in reverse.
// With a reference resolution the canvas scales its content so that the reference height
// (or width, by matchWidthOrHeight 0..1 = width..height) fills the screen.
class Canvas : public Component {
 public:
  int sortOrder = 0;
  glm::vec2 referenceResolution{0.0f};  // zero: one canvas unit is one pixel
  float matchWidthOrHeight = 1.0f;
  // Shrink: the reference rectangle fits inside the screen whatever its shape (the smaller of
  // the width and height ratios), so the canvas is never smaller than the reference in either
  // direction; matchWidthOrHeight is then not used.
  enum class ScaleMode { MatchWidthOrHeight, Shrink };
  ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;

  // Canvas units per pixel inverse: world pixels per canvas unit.
  float scaleFactor() const;
  UiRect& rectTransform() { return EnsureRect(); }
  // Sets the canvas rectangle to the screen and lays out the whole tree (also before the
  // canvas woke, so a scene builder can measure its layout).
  void Refresh();

  // The active canvases of the scene in drawing order.
  static std::vector<Canvas*> ActiveCanvases();
  // Lays out every canvas of the scene (the UI system does this every frame).
  static void LayoutAll();

  void Awake() override;

 private:
  UiRect& EnsureRect();
  UiRect* rect_ = nullptr;
};

}  // namespace engine

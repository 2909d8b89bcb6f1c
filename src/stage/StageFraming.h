#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "stage/StageLayout.h"

namespace engine {
class Camera;
class UiRect;
}  // namespace engine

// Frames the loaded stage for the shape of the window: the stage's camera, as its layout
// designs it for the reference window, keeps the row of cells on the screen in any shape (it
// backs away along its line of sight when the window is narrower or the free band lower) and
// tilts so that the stage sits in the band between the top controls and the pad.
class StageFraming : public engine::Component {
 public:
  engine::Ref<engine::Camera> _camera;     // designer-set: the stage camera
  engine::Ref<engine::UiRect> _topBar;     // designer-set: the row of controls at the top
  engine::Ref<engine::UiRect> _bottomBar;  // designer-set: the pad
  // The window the layouts' camera views were designed for: its shape and the free band
  // (bottom and top, as fractions of the height).
  float referenceAspect = 16.0f / 9.0f;
  glm::vec2 referenceBand{212.0f / 720.0f, 608.0f / 720.0f};

  // Places the camera for the stage of `mode` in the current window.
  void Frame(GameModeType mode);

  void Update() override;

 private:
  // The free band in normalised device heights (-1 bottom, 1 top).
  glm::vec2 Band() const;
  const StageLayout* Layout(GameModeType mode);

  std::optional<StageLayout> _layout;
};

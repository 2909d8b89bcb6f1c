#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace Code::UI::Utils {

// Lays out part of the interface for the shape of the window: whenever the rectangle of its
// node (in canvas units) has a new size, and when the node is enabled, it calls onLayout with
// that size. The scene description supplies the function that re-places the nodes, so each
// window can stack its controls differently in portrait, square and wide windows.
class ResponsiveLayout : public engine::Component {
 public:
  std::function<void(glm::vec2 size)> onLayout;

  // Lays out again now, even when the size is unchanged.
  void Relayout();

  void OnEnable() override;
  void Update() override;

 private:
  glm::vec2 Measure() const;
  glm::vec2 _laidOutFor{-1.0f};
};

}  // namespace Code::UI::Utils

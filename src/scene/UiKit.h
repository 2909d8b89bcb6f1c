#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Canvas2D.h"

namespace engine {
class Node;
class UiImage;
class Label;
class Button;
class Slider;
}  // namespace engine

// Where a UI node sits in its parent: anchors, pivot, size and offset, as a rect transform.
struct Place {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100.0f};
  glm::vec2 pos{0.0f};

  // A fixed-size rectangle pinned to one point of the parent (its pivot at that point).
  static Place At(glm::vec2 anchor, glm::vec2 size, glm::vec2 pos = glm::vec2(0.0f));
  // Stretched over the parent, less the insets (left, bottom, right, top).
  static Place Fill(glm::vec4 insets = glm::vec4(0.0f));
  // Stretched between two anchor points of the parent, less the insets.
  static Place Span(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 insets = glm::vec4(0.0f));
};

// Small builders for the scene's interface nodes, so the windows read as layouts.
class UiKit {
 public:
  // The smallest side of anything a finger must hit, in canvas units (pixels at 1280x720).
  static constexpr float kMinHit = 56.0f;

  static engine::Node* Rect(engine::Node* parent, const std::string& name, const Place& place);
  static engine::UiImage& Image(engine::Node* parent, const std::string& name, const Place& place,
                                const std::string& sprite, const glm::vec4& color);
  // An image that lets the pointer through (icons, shadows, decorations).
  static engine::UiImage& Picture(engine::Node* parent, const std::string& name, const Place& place,
                                  const std::string& sprite, const glm::vec4& color);
  static engine::Label& Text(engine::Node* parent, const std::string& name, const Place& place, const std::string& text,
                             float size, const glm::vec4& color, engine::TextAlign align = engine::TextAlign::Center,
                             bool bold = false);
  // A button made of a plate and an optional icon and caption; it clicks when pressed.
  static engine::Button& Button(engine::Node* parent, const std::string& name, const Place& place,
                                const std::string& plate, const glm::vec4& color, const std::string& icon,
                                const std::string& caption, std::function<void()> onClick);
  static engine::Slider& Slider(engine::Node* parent, const std::string& name, const Place& place,
                                std::function<void(float)> onChanged);
  // Sizes a backdrop image to cover the window (canvas units) in the sprite's own shape,
  // centred, cropping what does not fit.
  static void Cover(engine::UiImage& backdrop, glm::vec2 window);
  // A dimmed full-screen backdrop that catches the pointer, with a centred card on it; it sounds
  // as it opens and closes.
  static engine::Node* Dialog(engine::Node* parent, const std::string& name, glm::vec2 cardSize,
                              const std::string& title);
};

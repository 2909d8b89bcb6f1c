#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

struct Sprite;
struct Texture;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct SpriteDraw {
  glm::vec4 color{1.0f};
  bool nineSlice = true;     // use the sprite's borders when it has them
  float borderScale = 1.0f;  // scales the 9-slice borders (for hi-DPI)
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;   // 0..1
  bool fillFromEnd = false;  // horizontal: from the right; vertical: from the top; radial: counter-clockwise
  bool grey = false;         // the grey colour filter
  bool preserveAspect = false;
};

struct TextDraw {
  float size = 24.0f;  // pixel height of the font
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  bool bold = false;
};

// Immediate 2D drawing in screen pixels, origin at the bottom-left, y up: the UI overlay draws
// through it after the 3D pass. Rectangles are (x, y, width, height) with (x, y) the bottom-left.
class Canvas2D {
 public:
  virtual ~Canvas2D() = default;
  virtual void DrawSprite(const Sprite* sprite, const glm::vec4& rect,
                          const SpriteDraw& style) = 0;  // null: a plain quad
  virtual void DrawTexture(const Texture& texture, const glm::vec4& rect, const glm::vec4& color) = 0;
  virtual void DrawText(const std::string& utf8, const glm::vec4& rect, const TextDraw& style) = 0;
  // Size in pixels that the text takes, wrapped at maxWidth when wrap is set (<= 0: no limit).
  virtual glm::vec2 MeasureText(const std::string& utf8, const TextDraw& style, float maxWidth) = 0;
  // Clipping to a rectangle, nested (intersected), for scroll views.
  virtual void PushClip(const glm::vec4& rect) = 0;
  virtual void PopClip() = 0;
  // Multiplies the alpha of everything drawn until the matching pop (canvas groups).
  virtual void PushAlpha(float alpha) = 0;
  virtual void PopAlpha() = 0;
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Canvas2D.h"

namespace engine {

class FontAtlas;

// Text broken into lines (at newlines and, when wrapping, between words) and placed in a
// rectangle by its alignment. Positions are whole pixels, y up.
class TextLayout {
 public:
  struct PlacedGlyph {
    char32_t codepoint;
    glm::vec2 pen;  // on the baseline
  };

  TextLayout(const std::string& utf8, const TextDraw& style, float maxWidth);

  bool valid() const { return font_ != nullptr; }
  FontAtlas* font() const { return font_; }
  glm::vec2 size() const;
  // Glyph pens for the text placed in the rectangle (x, y, w, h; y is the bottom).
  std::vector<PlacedGlyph> Place(const glm::vec4& rect, TextAlign align) const;

  static std::u32string Decode(const std::string& utf8);

 private:
  struct Line {
    std::u32string text;
    float width = 0.0f;
  };
  float Width(const std::u32string& text) const;
  void Break(const std::u32string& paragraph, float maxWidth);

  FontAtlas* font_ = nullptr;
  std::vector<Line> lines_;
};

// The size in pixels that the text takes (see Canvas2D::MeasureText); works without GL.
glm::vec2 MeasureText(const std::string& utf8, const TextDraw& style, float maxWidth);

}  // namespace engine

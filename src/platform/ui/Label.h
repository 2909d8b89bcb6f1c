#pragma once

#include <string>

#include "platform/render/Canvas2D.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A text in the node's rectangle, aligned and optionally wrapped at its width.
class Label : public Graphic {
 public:
  std::string text;
  float fontSize = 24.0f;  // canvas units; scaled with the canvas
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  bool bold = false;

  void SetText(std::string t) { text = std::move(t); }
  TextDraw Style() const;
  void Draw(Canvas2D& canvas, const GraphicContext& context) const override;
};

}  // namespace engine

/*
 * Draws the label's text in its world rectangle, with the style rebuilt from the current fields
 * each time.
 */
#include "platform/ui/Label.h"

#include "platform/core/Node.h"
#include "platform/ui/UiRect.h"

namespace engine {

TextDraw Label::Style() const {
  TextDraw style;
  // The text is drawn into a world rectangle, so the font follows the node's world scale.
  style.size = fontSize * node().lossyScale().y;
  style.color = DrawColor();
  style.align = alignment;
  style.wrap = wrap;
  style.bold = bold;
  return style;
}

void Label::Draw(Canvas2D& canvas, const GraphicContext& context) const {
  const UiRect* r = rectTransform();
  if (!r || text.empty()) return;
  TextDraw style = Style();
  if (style.color.a <= 0.0f) return;
  if (context.grey) {
    // Weighted brightness: opaque pure red becomes a grey of 0.299.
    const float y = 0.299f * style.color.r + 0.587f * style.color.g + 0.114f * style.color.b;
    style.color = {y, y, y, style.color.a};
  }
  canvas.DrawText(text, r->WorldRect(), style);
}

}  // namespace engine

/*
 * Draws the texture with the draw colour over the world rectangle, or passes the colour alone when
 * no texture is set.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Canvas2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiRect.h"

namespace engine {

void RawImage::Draw(Canvas2D& canvas, const GraphicContext& context) const {
  const UiRect* r = rectTransform();
  if (!r) return;
  glm::vec4 c = DrawColor();
  if (context.grey) {
    // Green weighs most because the eye sees it brightest; alpha is kept.
    const float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    c = {y, y, y, c.a};
  }
  if (texture) {
    canvas.DrawTexture(*texture, r->WorldRect(), c);
  } else {
    SpriteDraw style;
    style.color = c;
    canvas.DrawSprite(nullptr, r->WorldRect(), style);
  }
}

}  // namespace engine

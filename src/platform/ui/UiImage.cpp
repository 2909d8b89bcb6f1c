/*
 * Translates the image's settings into a SpriteDraw and hands it to the canvas with the node's
 * world rectangle. A node without a rectangle draws nothing.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/render/Sprite.h"
#include "platform/ui/UiRect.h"

namespace engine {

void UiImage::Draw(Canvas2D& canvas, const GraphicContext& context) const {
  const UiRect* r = rectTransform();
  if (!r) return;
  SpriteDraw style;
  style.color = DrawColor();
  style.nineSlice = type == Type::Sliced;
  style.borderScale = borderScale;
  style.fill = type == Type::Filled ? fillMethod : FillMethod::None;
  // Clamped before the empty-fill test below, so a negative amount counts as empty and 1.5 as
  // full.
  style.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  style.fillFromEnd = fillFromEnd;
  style.grey = context.grey;
  style.preserveAspect = preserveAspect;
  // Invisible pointer targets (a pad's hit area) and empty fills draw nothing.
  if (style.color.a <= 0.0f || (style.fill != FillMethod::None && style.fillAmount <= 0.0f)) return;
  canvas.DrawSprite(activeSprite().get(), r->WorldRect(), style);
}

}  // namespace engine

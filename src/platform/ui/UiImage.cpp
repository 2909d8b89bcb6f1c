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

void UiImage::OpaqueRects(std::vector<glm::vec4>& out) const {
  const UiRect* r = rectTransform();
  const Sprite* s = activeSprite().get();
  if (!opaqueInside || !r || !s || type != Type::Sliced || DrawColor().a < 1.0f) return;
  // The borders as NineSlice places them: scaled, and shrunk together in a small rectangle.
  const glm::vec4 rect = r->WorldRect();
  glm::vec4 b = s->border * borderScale;  // left, bottom, right, top
  if (b.x + b.z > rect.z) b.x = b.z = rect.z * 0.5f;
  if (b.y + b.w > rect.w) b.y = b.w = rect.w * 0.5f;
  // Slicing stretches each edge along its length, so across the middle of an edge the pixels
  // from the face inwards are opaque as the face is; the corners stay out.
  glm::vec4 f = b;
  if (s->face != glm::vec4(0.0f)) {
    for (int k = 0; k < 4; ++k) f[k] = s->border[k] > 0.0f ? std::min(s->face[k] * b[k] / s->border[k], b[k]) : 0.0f;
  }
  auto add = [&out](const glm::vec4& band) {
    if (band.z > 0.0f && band.w > 0.0f) out.push_back(band);
  };
  add({rect.x + f.x, rect.y + b.y, rect.z - f.x - f.z, rect.w - b.y - b.w});
  if (f != b) add({rect.x + b.x, rect.y + f.y, rect.z - b.x - b.z, rect.w - f.y - f.w});
}

}  // namespace engine

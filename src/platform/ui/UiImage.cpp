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
  style.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  style.fillFromEnd = fillFromEnd;
  style.grey = context.grey;
  style.preserveAspect = preserveAspect;
  // Invisible pointer targets (a pad's hit area) and empty fills draw nothing.
  if (style.color.a <= 0.0f || (style.fill != FillMethod::None && style.fillAmount <= 0.0f)) return;
  canvas.DrawSprite(activeSprite().get(), r->WorldRect(), style);
}

std::optional<glm::vec4> UiImage::OpaqueRect() const {
  const UiRect* r = rectTransform();
  const Sprite* s = activeSprite().get();
  if (!opaqueInside || !r || !s || type != Type::Sliced || DrawColor().a < 1.0f) return std::nullopt;
  // The borders as NineSlice places them: scaled, and shrunk together in a small rectangle.
  const glm::vec4 rect = r->WorldRect();
  glm::vec4 b = s->border * borderScale;  // left, bottom, right, top
  if (b.x + b.z > rect.z) b.x = b.z = rect.z * 0.5f;
  if (b.y + b.w > rect.w) b.y = b.w = rect.w * 0.5f;
  const glm::vec4 inside{rect.x + b.x, rect.y + b.y, rect.z - b.x - b.z, rect.w - b.y - b.w};
  if (inside.z <= 0.0f || inside.w <= 0.0f) return std::nullopt;
  return inside;
}

}  // namespace engine

/*
 * Gives a sprite's size in local units and builds tweens that read and write the renderer's colour
 * through a pointer to it.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Tweens.h"

namespace engine {

glm::vec2 SpriteRenderer::LocalSize() const {
  // Also keeps the division below away from zero; 200 x 100 pixels at 100 per unit give 2 x 1.
  if (!sprite || pixelsPerUnit <= 0.0f) return {1.0f, 1.0f};
  return sprite->size() / pixelsPerUnit;
}

namespace tweens {

Tween& SpriteColor(SpriteRenderer& renderer, const glm::vec4& to, float duration) {
  SpriteRenderer* r = &renderer;
  return Color(
      r, [r] { return r->color; }, [r](const glm::vec4& c) { r->color = c; }, to, duration);
}

Tween& SpriteFade(SpriteRenderer& renderer, float alpha, float duration) {
  SpriteRenderer* r = &renderer;
  return Float(
      r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, duration);
}

}  // namespace tweens
}  // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Tween.h"
#include "platform/render/Sprite.h"

namespace engine {

// A flat sprite in the world: a quad in its node's xy plane (visible from both sides), sized
// from the sprite's pixels at pixelsPerUnit and scaled by the node. Drawn after the opaque
// meshes with alpha blending, by sorting order (lower first) and then from far to near.
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.0f};
  int sortingOrder = 0;
  float pixelsPerUnit = 100.0f;
  bool flipX = false;
  bool flipY = false;

  // The quad's size in local units (1 x 1 without a sprite).
  glm::vec2 LocalSize() const;
};

namespace tweens {
// Tweens the renderer's colour (all four channels) to `to`.
Tween& SpriteColor(SpriteRenderer& renderer, const glm::vec4& to, float duration);
// Tweens only the alpha.
Tween& SpriteFade(SpriteRenderer& renderer, float alpha, float duration);
}  // namespace tweens

}  // namespace engine

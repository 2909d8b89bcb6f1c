#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/ui/Graphic.h"

namespace engine {

struct Sprite;

// The UI's image (named apart from the pixel buffer engine::Image): a sprite drawn in the
// node's rectangle, stretched, 9-sliced by the sprite's borders, or filled part-way
// (horizontal, vertical, radial) for progress displays. Without a sprite it draws a plain quad
// of its colour.
class UiImage : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;  // drawn instead of sprite while set
  Type type = Type::Sliced;                // Sliced draws like Simple for sprites without borders
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillFromEnd = false;  // right, top, or counter-clockwise
  bool preserveAspect = false;
  float borderScale = 1.0f;  // scales the 9-slice borders
  // The sprite's pixels inside its 9-slice borders are opaque (a panel), and so are those of its
  // edges from its face inwards where it has face insets: while the image is drawn sliced,
  // unfilled and at full alpha, the renderer does not shade the 3D under that part.
  bool opaqueInside = false;

  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  void Draw(Canvas2D& canvas, const GraphicContext& context) const override;
  // Adds the screen rectangles this image covers with opaque pixels now (before clipping and
  // the alphas above it): none, the inside of its borders, or with face insets a cross of two
  // bands, from the face inwards across the middle of each pair of edges.
  void OpaqueRects(std::vector<glm::vec4>& out) const;
};

}  // namespace engine

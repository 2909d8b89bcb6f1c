#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace engine {

struct Texture;

// A texture drawn over the node's rectangle, e.g. the colour texture of a render target that
// a camera draws into.
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;

  void Draw(Canvas2D& canvas, const GraphicContext& context) const override;
};

}  // namespace engine

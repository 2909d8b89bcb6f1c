#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Sprite.h"

namespace engine {

// An off-screen colour + depth target that a camera (or a Canvas2D pass) draws into and that the
// UI shows through its texture (RawImage, Canvas2D::DrawTexture). The pixels live on the GPU; the
// renderer makes the framebuffer on first use and can read it back (Renderer::ReadPixels).
class RenderTexture {
 public:
  RenderTexture(int width, int height);

  int width() const { return texture_->image.width; }
  int height() const { return texture_->image.height; }
  glm::ivec2 size() const { return {width(), height()}; }
  // The texture to draw this target's image with; its id keys the GPU framebuffer.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Changes the size; the GPU side follows on the next draw (its content is lost).
  void Resize(int width, int height);

 private:
  std::shared_ptr<Texture> texture_;
};

}  // namespace engine

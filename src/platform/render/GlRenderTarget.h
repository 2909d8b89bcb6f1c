#pragma once

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"

namespace engine {

// A GL framebuffer with colour and depth. When multisampled, drawing goes into a multisampled
// framebuffer and Resolve() copies it into the colour texture, which the 2D pass can sample.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // (Re)makes the buffers when the size or the sample count changed; returns true if it did.
  bool Ensure(glm::ivec2 size, int samples);
  void BindForDrawing() const;
  void Resolve() const;
  unsigned colorTexture() const { return texture_; }
  unsigned resolvedFramebuffer() const { return resolveFbo_; }
  glm::ivec2 size() const { return size_; }
  int samples() const { return samples_; }
  // The resolved pixels, top row first.
  Image Read() const;

 private:
  void Release();

  glm::ivec2 size_{0};
  int samples_ = 0;
  unsigned texture_ = 0;
  unsigned resolveFbo_ = 0;  // colour texture + depth when not multisampled
  unsigned depth_ = 0;
  unsigned msaaFbo_ = 0;
  unsigned msaaColor_ = 0;
  unsigned msaaDepth_ = 0;
};

}  // namespace engine

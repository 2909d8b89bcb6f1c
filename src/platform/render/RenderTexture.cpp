/*
 * Keeps a render target's size in a shared Texture, at least 1x1, and raises its version with each
 * Resize.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : texture_(std::make_shared<Texture>()) {
  texture_->renderTarget = true;
  Resize(width, height);
}

void RenderTexture::Resize(int width, int height) {
  texture_->image.width = std::max(width, 1);
  texture_->image.height = std::max(height, 1);
  ++texture_->version;
}

}  // namespace engine

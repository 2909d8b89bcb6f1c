/*
 * Keeps an off-screen framebuffer whose finished colour lands in a texture. Ensure() must come
 * first, as it makes the GL objects that BindForDrawing(), Resolve() and Read() use. With more
 * than one sample, drawing goes to a second framebuffer made of renderbuffers, and Resolve() has
 * to run before the texture or Read() shows the new picture. Otherwise drawing hits the texture
 * directly and Resolve() does nothing.
 */
#include "platform/render/GlRenderTarget.h"

#include <epoxy/gl.h>

#include "platform/render/ImageFile.h"

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

// Zeroing the names makes a second call harmless and lets Ensure() tell a multisampled target from
// a plain one by msaaFbo_ alone.
void GlRenderTarget::Release() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
  GLuint buffers[3] = {depth_, msaaColor_, msaaDepth_};
  for (GLuint b : buffers) {
    if (b) glDeleteRenderbuffers(1, &b);
  }
  texture_ = resolveFbo_ = depth_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
}

bool GlRenderTarget::Ensure(glm::ivec2 size, int samples) {
  // Clamped before the comparison, so a request for 0x720 is kept as 1x720 and asking again
  // rebuilds nothing.
  size = glm::max(size, glm::ivec2(1));
  if (texture_ && size == size_ && samples == samples_) return false;
  Release();
  size_ = size;
  samples_ = samples;

  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  // Sample counts of 0 and 1 both end here, with depth attached beside the texture and msaaFbo_
  // left at 0.
  if (samples_ <= 1) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    return true;
  }
  glGenFramebuffers(1, &msaaFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glGenRenderbuffers(1, &msaaColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glGenRenderbuffers(1, &msaaDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  // Colour and depth need the same sample count, or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  return true;
}

void GlRenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GlRenderTarget::Resolve() const {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // Only colour is copied. Source and destination rectangles match because a multisampled blit
  // cannot scale.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
}

Image GlRenderTarget::Read() const {
  Image image;
  if (!resolveFbo_) return image;
  image.width = size_.x;
  image.height = size_.y;
  image.rgba.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL returns the bottom row first, while Image keeps the top row first.
  ImageFile::FlipRows(image);
  return image;
}

}  // namespace engine

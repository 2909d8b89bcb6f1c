#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace engine {

// The next smaller mipmap level of premultiplied RGBA8 pixels, made on the CPU: each texel is
// the rounded mean of the (up to) 2x2 texels above it; odd edges repeat their last row or
// column. Made here rather than by the GL driver, whose first mipmap generation compiles a
// shader (tens of milliseconds under Mesa, at start-up).
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static MipLevel HalfOf(const uint8_t* rgba, int width, int height);
  // The image premultiplied by its alpha (level 0) and its smaller levels down to `maxLevel`
  // (or to 1x1), ready to upload: what the GPU copy of a texture holds.
  static std::vector<MipLevel> Chain(Image straight, int maxLevel);
};

// Multiplies each pixel's colour by its alpha, so that filtering never bleeds the colour of
// transparent texels.
void Premultiply(std::vector<uint8_t>& rgba);

}  // namespace engine

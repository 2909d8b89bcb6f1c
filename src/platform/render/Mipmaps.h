#pragma once

#include <cstdint>
#include <vector>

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
};

}  // namespace engine

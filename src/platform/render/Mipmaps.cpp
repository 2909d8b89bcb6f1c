#include "platform/render/Mipmaps.h"

#include <algorithm>

namespace engine {

MipLevel MipLevel::HalfOf(const uint8_t* rgba, int width, int height) {
  MipLevel level;
  level.width = std::max(width / 2, 1);
  level.height = std::max(height / 2, 1);
  level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
  auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(rgba[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                       static_cast<size_t>(std::min(x, width - 1))) *
                                          4 +
                                      static_cast<size_t>(c)]);
  };
  for (int y = 0; y < level.height; ++y) {
    for (int x = 0; x < level.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        const unsigned sum =
            at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
        level.rgba[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

}  // namespace engine

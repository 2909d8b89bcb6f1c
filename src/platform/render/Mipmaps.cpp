/*
 * Turns an image into the mipmap levels a texture uploads: Chain takes over the pixels,
 * premultiplies them once, then makes every further level from the one just before it with HalfOf.
 * Premultiplying comes first because HalfOf averages the four channels alike.
 */
#include "platform/render/Mipmaps.h"

#include <algorithm>

namespace engine {

MipLevel MipLevel::HalfOf(const uint8_t* rgba, int width, int height) {
  MipLevel level;
  level.width = std::max(width / 2, 1);
  level.height = std::max(height / 2, 1);
  level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
  // The clamp takes effect when a side is one texel long: the second column or row asked for is
  // then the first again.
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
        // Adding 2 rounds to nearest: texels 0, 0, 1, 1 sum to 2 and give 1.
        level.rgba[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return level;
}

std::vector<MipLevel> MipLevel::Chain(Image straight, int maxLevel) {
  std::vector<MipLevel> levels(1);
  levels[0].width = straight.width;
  levels[0].height = straight.height;
  levels[0].rgba = std::move(straight.rgba);
  Premultiply(levels[0].rgba);
  // Level 0 is extra, so maxLevel 2 gives at most three levels: 8x2, 4x1, 2x1.
  while (static_cast<int>(levels.size()) <= maxLevel && (levels.back().width > 1 || levels.back().height > 1)) {
    const MipLevel& above = levels.back();
    levels.push_back(HalfOf(above.rgba.data(), above.width, above.height));
  }
  return levels;
}

// Works in place, so a second call would darken the colours again.
void Premultiply(std::vector<uint8_t>& rgba) {
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
  }
}

}  // namespace engine

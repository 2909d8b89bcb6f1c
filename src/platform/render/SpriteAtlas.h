#pragma once

#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

// Packs small sprites (icons, plates, buttons) onto shared texture pages, so that a screen of
// them draws in a few calls instead of one per picture. Each sprite keeps a margin of its own
// edge pixels repeated outwards and starts on a 16-pixel grid, so filtering and the first few
// mipmap levels never mix in a neighbour; pages stop their mipmaps at that depth.
// Pages keep no pixels on the CPU: each sprite's cell (with its margin and mipmap levels) waits
// as a patch of its page until the next upload copies it into the GPU copy, and then goes.
class SpriteAtlas {
 public:
  // Pages are not powers of two wide or high (multiples of the 16-pixel grid), nor are the font
  // pages and the plain textures: the large pictures (backdrops) are not either, and a software
  // GL compiles a shader variant for each kind it samples, so one kind costs one compile.
  static constexpr int kPageSize = 2032;
  // Pages after the first are smaller: a screen's sprites mostly fit on the first, and what
  // comes later rarely fills another page of its size (each page costs its whole size on the GPU).
  static constexpr int kLaterPageSize = 1008;
  static constexpr int kMaxSide = 256;  // larger images keep a texture of their own
  static constexpr int kMargin = 8;
  static constexpr int kMipLevels = 3;  // the deepest level that still keeps the margins apart

  // Whether a picture of this size goes on a page.
  static bool Fits(glm::ivec2 size);
  // The cell of an image as its page receives it: the image with its edges repeated over the
  // margin, widened to the grid with transparent pixels, premultiplied, with its mipmap levels.
  static std::vector<MipLevel> Cell(const Image& image);

  // A sprite on a page, or null when the image is too large (or empty) for the atlas.
  std::shared_ptr<Sprite> Add(const Image& image, std::string name, glm::vec4 border);
  // The same for a picture of the size whose cell (made by Cell) is still being made elsewhere;
  // `source` names it in the log should it fail to decode.
  std::shared_ptr<Sprite> Add(glm::ivec2 size, std::shared_future<std::vector<MipLevel>> cell, std::string name,
                              glm::vec4 border, std::string source = {});
  size_t pageCount() const { return pages_.size(); }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0;  // the free place on the current shelf
    int y = 0;
    int shelf = 0;  // height of the current shelf
    int size = kPageSize;
  };
  static glm::ivec2 CellSize(glm::ivec2 size);
  static bool Place(Page& page, glm::ivec2 cell, glm::ivec2* at);

  std::vector<Page> pages_;
};

}  // namespace engine

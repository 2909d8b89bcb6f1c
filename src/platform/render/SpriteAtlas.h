#pragma once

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
class SpriteAtlas {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kMaxSide = 256;  // larger images keep a texture of their own
  static constexpr int kMargin = 8;
  static constexpr int kMipLevels = 3;  // the deepest level that still keeps the margins apart

  // A sprite on a page, or null when the image is too large (or empty) for the atlas.
  std::shared_ptr<Sprite> Add(const Image& image, std::string name, glm::vec4 border);
  size_t pageCount() const { return pages_.size(); }

 private:
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0;  // the free place on the current shelf
    int y = 0;
    int shelf = 0;  // height of the current shelf
  };
  static bool Place(Page& page, glm::ivec2 cell, glm::ivec2* at);
  static void Blit(const Image& image, Texture& page, glm::ivec2 at);

  std::vector<Page> pages_;
};

}  // namespace engine

/*
 * Packs small pictures into square pages, left to right on shelves stacked downwards. Add reserves
 * a cell on the newest page, opening another when it is full, and queues the cell's pixels as a
 * patch for the page's next upload. The sprite it returns can therefore exist before its pixels
 * do, and its rectangle covers the picture without the margin.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

int Grid(int v) { return (v + 15) / 16 * 16; }

}  // namespace

bool SpriteAtlas::Fits(glm::ivec2 size) { return size.x > 0 && size.y > 0 && size.x <= kMaxSide && size.y <= kMaxSide; }

// A 48 x 30 picture becomes 64 x 46 with its margins and takes a 64 x 48 cell.
glm::ivec2 SpriteAtlas::CellSize(glm::ivec2 size) { return {Grid(size.x + 2 * kMargin), Grid(size.y + 2 * kMargin)}; }

bool SpriteAtlas::Place(Page& page, glm::ivec2 cell, glm::ivec2* at) {
  // A cell ending exactly at the page's edge still fits. Once a new shelf starts, the space left
  // on the old one is not used again.
  if (page.x + cell.x > page.size) {
    page.x = 0;
    page.y += page.shelf;
    page.shelf = 0;
  }
  if (page.y + cell.y > page.size) return false;
  *at = {page.x, page.y};
  page.x += cell.x;
  page.shelf = std::max(page.shelf, cell.y);
  return true;
}

std::vector<MipLevel> SpriteAtlas::Cell(const Image& image) {
  const int w = image.width, h = image.height;
  const glm::ivec2 size = CellSize({w, h});
  Image cell{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0)};
  for (int y = -kMargin; y < h + kMargin; ++y) {
    // Rows and columns in the margin are clamped to the nearest edge pixel: y from -8 to -1 reads
    // row 0. The clamp needs an image of at least 1 x 1.
    const int sy = std::clamp(y, 0, h - 1);
    for (int x = -kMargin; x < w + kMargin; ++x) {
      const int sx = std::clamp(x, 0, w - 1);
      std::memcpy(&cell.rgba[(static_cast<size_t>(y + kMargin) * static_cast<size_t>(size.x) +
                              static_cast<size_t>(x + kMargin)) *
                             4],
                  &image.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4], 4);
    }
  }
  return MipLevel::Chain(std::move(cell), kMipLevels);
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Image& image, std::string name, glm::vec4 border) {
  if (!Fits({image.width, image.height}) ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return nullptr;
  std::promise<std::vector<MipLevel>> made;
  // Fulfilled at once, so the upload has nothing to wait for.
  made.set_value(Cell(image));
  return Add({image.width, image.height}, made.get_future().share(), std::move(name), border);
}

std::shared_ptr<Sprite> SpriteAtlas::Add(glm::ivec2 size, std::shared_future<std::vector<MipLevel>> cell,
                                         std::string name, glm::vec4 border, std::string source) {
  if (!Fits(size)) return nullptr;
  glm::ivec2 at(0);
  if (pages_.empty() || !Place(pages_.back(), CellSize(size), &at)) {
    Page page;
    page.size = pages_.empty() ? kPageSize : kLaterPageSize;
    page.texture = std::make_shared<Texture>();
    page.texture->image.width = page.texture->image.height = page.size;
    page.texture->maxMipLevel = kMipLevels;
    page.texture->keepPixels = false;
    page.texture->patched = true;
    pages_.push_back(std::move(page));
    // Cannot fail: the largest cell is 272 pixels a side, and even a later page has 1024.
    Place(pages_.back(), CellSize(size), &at);
  }
  Texture& page = *pages_.back().texture;
  page.patches.push_back({at, std::move(cell), std::move(source)});
  ++page.version;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = pages_.back().texture;
  sprite->rect = {static_cast<float>(at.x + kMargin), static_cast<float>(at.y + kMargin), static_cast<float>(size.x),
                  static_cast<float>(size.y)};
  sprite->border = border;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace engine

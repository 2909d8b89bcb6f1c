#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

int Grid(int v) { return (v + 15) / 16 * 16; }

}  // namespace

bool SpriteAtlas::Place(Page& page, glm::ivec2 cell, glm::ivec2* at) {
  if (page.x + cell.x > kPageSize) {
    page.x = 0;
    page.y += page.shelf;
    page.shelf = 0;
  }
  if (page.y + cell.y > kPageSize) return false;
  *at = {page.x, page.y};
  page.x += cell.x;
  page.shelf = std::max(page.shelf, cell.y);
  return true;
}

// Copies the image to `at` + margin and repeats its edge pixels over the margin around it.
void SpriteAtlas::Blit(const Image& image, Texture& page, glm::ivec2 at) {
  const int w = image.width, h = image.height;
  for (int y = -kMargin; y < h + kMargin; ++y) {
    const int sy = std::clamp(y, 0, h - 1);
    const int ty = at.y + kMargin + y;
    for (int x = -kMargin; x < w + kMargin; ++x) {
      const int sx = std::clamp(x, 0, w - 1);
      const int tx = at.x + kMargin + x;
      std::memcpy(&page.image.rgba[(static_cast<size_t>(ty) * kPageSize + static_cast<size_t>(tx)) * 4],
                  &image.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4], 4);
    }
  }
  ++page.version;
}

std::shared_ptr<Sprite> SpriteAtlas::Add(const Image& image, std::string name, glm::vec4 border) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
      image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return nullptr;
  const glm::ivec2 cell(Grid(image.width + 2 * kMargin), Grid(image.height + 2 * kMargin));
  glm::ivec2 at(0);
  if (pages_.empty() || !Place(pages_.back(), cell, &at)) {
    Page page;
    page.texture = std::make_shared<Texture>();
    page.texture->image.width = page.texture->image.height = kPageSize;
    page.texture->image.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    page.texture->maxMipLevel = kMipLevels;
    pages_.push_back(std::move(page));
    Place(pages_.back(), cell, &at);
  }
  Blit(image, *pages_.back().texture, at);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = pages_.back().texture;
  sprite->rect = {static_cast<float>(at.x + kMargin), static_cast<float>(at.y + kMargin),
                  static_cast<float>(image.width), static_cast<float>(image.height)};
  sprite->border = border;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace engine

#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/SpriteAtlas.h"

namespace {

engine::Image Picture(int w, int h, uint8_t seed) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(seed + i * 7);
  return image;
}

const uint8_t* Texel(const engine::Texture& page, int x, int y) {
  return &page.image.rgba[(static_cast<size_t>(y) * engine::SpriteAtlas::kPageSize + static_cast<size_t>(x)) * 4];
}

TEST(SpriteAtlas, KeepsThePixelsAndRepeatsTheEdgesIntoTheMargin) {
  engine::SpriteAtlas atlas;
  const engine::Image a = Picture(30, 20, 1);
  const engine::Image b = Picture(17, 40, 99);
  auto first = atlas.Add(a, "A", glm::vec4(0.0f));
  auto second = atlas.Add(b, "B", glm::vec4(2, 3, 4, 5));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->texture, second->texture) << "one page";
  EXPECT_EQ(second->border, glm::vec4(2, 3, 4, 5));
  EXPECT_EQ(second->name, "B");
  EXPECT_EQ(second->size(), glm::vec2(17, 40));
  for (const auto& [sprite, image] : {std::pair{first, &a}, std::pair{second, &b}}) {
    const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
    EXPECT_EQ(x0 % 16, engine::SpriteAtlas::kMargin) << "on the grid";
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        ASSERT_EQ(std::memcmp(Texel(*sprite->texture, x0 + x, y0 + y), &image->rgba[(y * image->width + x) * 4], 4), 0);
      }
    }
    const int m = engine::SpriteAtlas::kMargin;
    EXPECT_EQ(std::memcmp(Texel(*sprite->texture, x0 - m, y0 - m), &image->rgba[0], 4), 0) << "corner repeated";
    EXPECT_EQ(std::memcmp(Texel(*sprite->texture, x0 + image->width + m - 1, y0 + 3),
                          &image->rgba[(3 * image->width + image->width - 1) * 4], 4),
              0)
        << "right edge repeated";
  }
  EXPECT_GE(second->rect.x, first->rect.x + 30 + 2 * engine::SpriteAtlas::kMargin) << "apart";
}

TEST(SpriteAtlas, LargeImagesStayAloneAndFullPagesMakeNewOnes) {
  engine::SpriteAtlas atlas;
  EXPECT_EQ(atlas.Add(Picture(engine::SpriteAtlas::kMaxSide + 1, 8, 0), "Big", glm::vec4(0.0f)), nullptr);
  EXPECT_EQ(atlas.Add(engine::Image{}, "Empty", glm::vec4(0.0f)), nullptr);
  // 256 + 2 * 8 = 272 pixels a cell: seven to a shelf, seven shelves to a page.
  std::shared_ptr<engine::Sprite> last;
  for (int i = 0; i < 50; ++i) last = atlas.Add(Picture(256, 256, static_cast<uint8_t>(i)), "Icon", glm::vec4(0.0f));
  EXPECT_EQ(atlas.pageCount(), 2u);
  EXPECT_EQ(last->rect.x, engine::SpriteAtlas::kMargin);
  EXPECT_EQ(last->rect.y, engine::SpriteAtlas::kMargin);
}

}  // namespace

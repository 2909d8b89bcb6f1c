/*
 * Follows sprites through the atlas: Cell pads an image and builds its mip levels, Add places the
 * cell on a shared page as a patch, and the next drawn frame uploads the patches and empties the
 * list. The SpriteAtlas tests check layout on the CPU alone; the AtlasDrawing tests need a GL
 * context and read pixels back. Expected colours are premultiplied, because the GPU copy is, while
 * source images keep straight alpha.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "RenderFixture.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/SpriteAtlas.h"

namespace {

// Bytes step by 7 and wrap at 256, so neighbouring pixels differ and a cell shifted by one pixel
// fails the comparison. Alpha varies as well, which makes premultiplying visible.
engine::Image Picture(int w, int h, uint8_t seed) {
  engine::Image image;
  image.width = w;
  image.height = h;
  image.rgba.resize(static_cast<size_t>(w * h * 4));
  for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(seed + i * 7);
  return image;
}

// The pixel of a straight-alpha image as the GPU copy holds it.
std::array<uint8_t, 4> Premultiplied(const engine::Image& image, int x, int y) {
  // Premultiply works in place, so it gets a copy of the four bytes and the source image stays
  // straight.
  std::vector<uint8_t> p(
      &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4],
      &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4] + 4);
  engine::Premultiply(p);
  return {p[0], p[1], p[2], p[3]};
}

std::array<uint8_t, 4> At(const engine::MipLevel& level, int x, int y) {
  const uint8_t* p =
      &level.rgba[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(SpriteAtlas, ACellRepeatsTheEdgesIntoTheMarginOnTheGrid) {
  const engine::Image image = Picture(30, 20, 1);
  const std::vector<engine::MipLevel> cell = engine::SpriteAtlas::Cell(image);
  const int m = engine::SpriteAtlas::kMargin;
  ASSERT_EQ(cell.size(), static_cast<size_t>(engine::SpriteAtlas::kMipLevels + 1));
  EXPECT_EQ(cell[0].width, 48) << "30 + 2 * 8, up to the 16-pixel grid";
  EXPECT_EQ(cell[0].height, 48);
  // Level 3 is halved three times: 48, 24, 12, 6.
  EXPECT_EQ(cell[3].width, 6);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ASSERT_EQ(At(cell[0], m + x, m + y), Premultiplied(image, x, y));
  }
  EXPECT_EQ(At(cell[0], 0, 0), Premultiplied(image, 0, 0)) << "corner repeated";
  // x is 8 + 30 + 8 - 1 = 45, the last column of the right margin; columns 46 and 47 only fill up
  // the grid.
  EXPECT_EQ(At(cell[0], m + 30 + m - 1, m + 3), Premultiplied(image, 29, 3)) << "right edge repeated";
  EXPECT_EQ(At(cell[0], 47, 47), (std::array<uint8_t, 4>{0, 0, 0, 0})) << "beyond the margin: transparent";
}

TEST(SpriteAtlas, SpritesShareAPageThatKeepsNoPixels) {
  engine::SpriteAtlas atlas;
  auto first = atlas.Add(Picture(30, 20, 1), "A", glm::vec4(0.0f));
  auto second = atlas.Add(Picture(17, 40, 99), "B", glm::vec4(2, 3, 4, 5));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->texture, second->texture) << "one page";
  EXPECT_TRUE(first->texture->image.rgba.empty()) << "no CPU copy of the page";
  EXPECT_EQ(first->texture->patches.size(), 2u) << "each cell waits for the upload";
  EXPECT_EQ(second->border, glm::vec4(2, 3, 4, 5));
  EXPECT_EQ(second->name, "B");
  EXPECT_EQ(second->size(), glm::vec2(17, 40));
  // Cells start on multiples of 16 and the picture sits 8 pixels in, so x modulo 16 is the margin
  // itself.
  for (const auto& sprite : {first, second})
    EXPECT_EQ(static_cast<int>(sprite->rect.x) % 16, engine::SpriteAtlas::kMargin);
  // With the first picture at x = 8, the second must start at 54 or later: 30 pixels of picture
  // plus both margins.
  EXPECT_GE(second->rect.x, first->rect.x + 30 + 2 * engine::SpriteAtlas::kMargin) << "apart";
}

TEST(SpriteAtlas, LargeImagesStayAloneAndFullPagesMakeNewOnes) {
  engine::SpriteAtlas atlas;
  EXPECT_EQ(atlas.Add(Picture(engine::SpriteAtlas::kMaxSide + 1, 8, 0), "Big", glm::vec4(0.0f)), nullptr);
  EXPECT_EQ(atlas.Add(engine::Image{}, "Empty", glm::vec4(0.0f)), nullptr);
  // 256 + 2 * 8 = 272 pixels a cell: seven to a shelf, seven shelves to a page.
  std::shared_ptr<engine::Sprite> last;
  // 272 is already a multiple of 16, so no padding is added. The first page takes 7 * 7 = 49 icons
  // and the 50th opens the second page, in its first cell.
  for (int i = 0; i < 50; ++i) last = atlas.Add(Picture(256, 256, static_cast<uint8_t>(i)), "Icon", glm::vec4(0.0f));
  EXPECT_EQ(atlas.pageCount(), 2u);
  EXPECT_EQ(last->rect.x, engine::SpriteAtlas::kMargin);
  EXPECT_EQ(last->rect.y, engine::SpriteAtlas::kMargin);
}

engine::Image Solid(int w, int h, glm::u8vec4 colour) {
  engine::Image image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

class AtlasDrawing : public rendertest::RenderFixture {};

// The page is made once on the GPU and patched: a sprite that joins after the first upload
// shows, and the sprites uploaded before it keep their pixels.
TEST_F(AtlasDrawing, SpritesJoiningAfterTheFirstUploadDrawAndKeepTheOthers) {
  engine::SpriteAtlas atlas;
  auto red = atlas.Add(Solid(40, 40, {255, 0, 0, 255}), "Red", glm::vec4(0.0f));
  std::vector<std::shared_ptr<engine::Sprite>> drawn = {red};
  // The pass holds drawn by reference, so assigning to it later changes the next frame without
  // adding another pass. Sprites land at x = 10, 70 and 130, which puts their centres at 30, 90
  // and 150.
  renderer().AddOverlayPass([&](engine::Canvas2D& canvas) {
    for (size_t i = 0; i < drawn.size(); ++i)
      canvas.DrawSprite(drawn[i].get(), {10.0f + 60.0f * static_cast<float>(i), 10.0f, 40.0f, 40.0f}, {});
  });
  // This frame uploads the page while it holds red alone, so the cells added below must arrive as
  // patches to an existing texture.
  engine::Image frame = Frame();
  EXPECT_GT(rendertest::PixelAt(frame, 30, 30).r, 0.95f);
  EXPECT_TRUE(red->texture->patches.empty()) << "the cell went to the GPU";
  auto green = atlas.Add(Solid(40, 40, {0, 255, 0, 128}), "Green", glm::vec4(0.0f));
  auto blue = atlas.Add(Solid(40, 40, {0, 0, 255, 255}), "Blue", glm::vec4(0.0f));
  ASSERT_EQ(green->texture, red->texture);
  drawn = {red, green, blue};
  frame = Frame();
  const glm::vec4 r = rendertest::PixelAt(frame, 30, 30);
  const glm::vec4 g = rendertest::PixelAt(frame, 90, 30);
  const glm::vec4 b = rendertest::PixelAt(frame, 150, 30);
  EXPECT_GT(r.r, 0.95f);
  EXPECT_LT(r.g, 0.05f);
  // Alpha 128 is about 0.5. Multiplying twice would give about 0.25.
  EXPECT_NEAR(g.g, 0.5f, 0.05f) << "half green over black: premultiplied once";
  EXPECT_LT(g.r, 0.05f);
  EXPECT_GT(b.b, 0.95f);
  EXPECT_TRUE(red->texture->image.rgba.empty());
  // Columns 52 to 67 lie in the gap between red, which ends at 49, and green, which starts at 70.
  EXPECT_EQ(rendertest::CountNear(frame, {52, 12, 16, 36}, glm::vec4(0, 0, 0, 1), 0.02f), 16 * 36)
      << "nothing bleeds between the sprites";
}

// A texture that something reads back (made by hand, pixels kept) still has them after upload.
TEST_F(AtlasDrawing, ATextureThatKeepsItsPixelsStillHasThemAfterUpload) {
  const engine::Image image = Solid(300, 10, {10, 200, 30, 200});
  auto sprite = engine::Sprite::FromImage(image, "Kept");
  renderer().AddOverlayPass([&](engine::Canvas2D& canvas) { canvas.DrawSprite(sprite.get(), {0, 0, 300, 10}, {}); });
  const engine::Image frame = Frame();
  // Green 200 at alpha 200 over black comes to 157 of 255, about 0.62.
  EXPECT_GT(rendertest::PixelAt(frame, 100, 5).g, 0.6f) << "drawn";
  // Premultiplying the kept pixels in place would turn their green from 200 to 157, so the upload
  // has to leave them alone.
  EXPECT_EQ(sprite->texture->image.rgba, image.rgba) << "straight alpha, as given";
}

}  // namespace

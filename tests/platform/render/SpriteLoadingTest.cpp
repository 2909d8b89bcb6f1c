/*
 * Checks how PNG files become sprites and how a drawn frame becomes a PNG. The loading tests write
 * their own pictures and sidecar files into a temporary folder, which the fixture makes the
 * resource search path, then load them by relative path without the extension. The screenshot test
 * runs on the render fixture instead, because it has to draw an overlay before it saves the frame
 * and reads the file back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "RenderFixture.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/RenderLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "support/HeadlessFixture.h"

namespace {

// Red follows the column and green the row, so flipped or swapped axes change the pixels. Alpha
// falls from 255 by one per column, which gives premultiplying something to do. The casts wrap
// past 255: row 13 has green 260 - 256 = 4.
engine::Image Gradient(int w, int h) {
  engine::Image image;
  image.width = w;
  image.height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.rgba.insert(image.rgba.end(),
                        {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 20), 7, static_cast<uint8_t>(255 - x)});
    }
  }
  return image;
}

class SpriteLoading : public testkit::HeadlessFixture {
 protected:
  // The folder must exist before it becomes the search path, and both come before a test's first
  // Load.
  void SetUp() override {
    HeadlessFixture::SetUp();
    folder_ = testkit::MakeTempDir("sprites");
    engine::Resources::Get().SetSearchPaths({folder_});
    engine::RegisterRenderLoaders();
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HeadlessFixture::TearDown();
  }
  std::filesystem::path folder_;
};

// Without a renderer nothing reads the pixels: the sprite has the picture's size and its pixels
// are decoded only when an upload asks for them, then as saved, premultiplied.
TEST_F(SpriteLoading, PngRoundTripsTopRowFirst) {
  const engine::Image image = Gradient(12, 5);
  ASSERT_TRUE(engine::ImageFile::SavePng(folder_ / "Icons" / "Gradient.png", image));
  auto sprite = engine::Resources::Get().Load<engine::Sprite>("Icons/Gradient");
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->texture->image.rgba.empty());
  EXPECT_EQ(sprite->texture->image.width, 12);
  EXPECT_EQ(sprite->texture->image.height, 5);
  ASSERT_EQ(sprite->texture->patches.size(), 1u);
  const auto& levels = sprite->texture->patches[0].levels;
  // A zero wait only asks for the state and does not start a deferred task. It has to come before
  // the first get(), which runs the decoding.
  EXPECT_EQ(levels.wait_for(std::chrono::seconds(0)), std::future_status::deferred) << "not decoded yet";
  std::vector<uint8_t> premultiplied = image.rgba;
  engine::Premultiply(premultiplied);
  ASSERT_FALSE(levels.get().empty());
  EXPECT_EQ(levels.get()[0].rgba, premultiplied);
  EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 12, 5));
  EXPECT_EQ(sprite->name, "Gradient");
  EXPECT_FALSE(sprite->sliced());
  EXPECT_EQ(engine::Resources::Get().Load<engine::Sprite>("Icons/Gradient"), sprite) << "loaded once";
}

TEST_F(SpriteLoading, SidecarGivesNineSliceBorders) {
  ASSERT_TRUE(engine::ImageFile::SavePng(folder_ / "Plate.png", Gradient(20, 20)));
  ASSERT_TRUE(
      engine::Files::WriteAllText(folder_ / "Plate.sprite.json", R"({"border": [4, 5, 6, 7], "face": [1, 2, 3, 4]})"));
  ASSERT_TRUE(engine::ImageFile::SavePng(folder_ / "Broken.png", Gradient(20, 20)));
  // Two entries, one of them a string: the bad sidecar costs the sprite its borders, not the load
  // itself.
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "Broken.sprite.json", R"({"border": [4, "x"]})"));
  auto plate = engine::Resources::Get().Load<engine::Sprite>("Plate");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->border, glm::vec4(4, 5, 6, 7));
  EXPECT_EQ(plate->face, glm::vec4(1, 2, 3, 4)) << "where its content belongs";
  auto broken = engine::Resources::Get().Load<engine::Sprite>("Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_FALSE(broken->sliced());
  EXPECT_EQ(broken->face, glm::vec4(0.0f));
  EXPECT_TRUE(Logged("bad borders"));
}

TEST_F(SpriteLoading, UnreadableImageIsNoneWithALogLine) {
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "Junk.png", "not a png"));
  EXPECT_EQ(engine::Resources::Get().Load<engine::Sprite>("Junk"), nullptr);
  EXPECT_TRUE(Logged("Junk.png"));
  EXPECT_EQ(engine::Resources::Get().Load<engine::Sprite>("Missing"), nullptr);
}

class Screenshots : public rendertest::RenderFixture {};

TEST_F(Screenshots, WritesTheLastFrameAsPng) {
  renderer().AddOverlayPass([](engine::Canvas2D& c) {
    engine::SpriteDraw style;
    // Blended over black at alpha 0.5, red becomes 0.2 * 0.5 = 0.1 and blue 1.0 * 0.5 = 0.5, the
    // values expected below.
    style.color = {0.2f, 0.6f, 1.0f, 0.5f};  // translucent over black: the file is still opaque
    c.DrawSprite(nullptr, {0, 0, 100, 50}, style);
  });
  Frames(2);
  const auto path = dataDir() / "shots" / "frame.png";
  ASSERT_TRUE(renderer().Screenshot(path));
  auto written = engine::ImageFile::LoadPng(path);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->width, 320);
  EXPECT_EQ(written->height, 240);
  // PixelAt counts y from the bottom, so (10, 10) lies inside the 100 by 50 rectangle at the
  // origin and (200, 200) outside it.
  const glm::vec4 corner = rendertest::PixelAt(*written, 10, 10);
  EXPECT_NEAR(corner.r, 0.1f, 0.01f);
  EXPECT_NEAR(corner.b, 0.5f, 0.01f);
  EXPECT_EQ(corner.a, 1.0f);
  EXPECT_EQ(rendertest::PixelAt(*written, 200, 200), glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(Logged("Screenshot: "));
}

}  // namespace

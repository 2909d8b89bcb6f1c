#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Fonts.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/RenderLoaders.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessFixture.h"

namespace {

TEST(MipLevel, AveragesEachTwoByTwoAndRepeatsOddEdges) {
  // 3x2 pixels, one channel of interest (red); the others copy it.
  const uint8_t reds[6] = {0, 100, 200, 50, 150, 251};
  std::vector<uint8_t> rgba;
  for (uint8_t r : reds) rgba.insert(rgba.end(), {r, r, r, 255});
  const engine::MipLevel half = engine::MipLevel::HalfOf(rgba.data(), 3, 2);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba[0], (0 + 100 + 50 + 150 + 2) / 4);
  EXPECT_EQ(half.rgba[3], 255);
  // A column of one: the lone column pairs with itself.
  const engine::MipLevel column = engine::MipLevel::HalfOf(rgba.data(), 1, 2);
  EXPECT_EQ(column.width, 1);
  EXPECT_EQ(column.rgba[0], (0 + 0 + 100 + 100 + 2) / 4) << "rows 0 and 1 of a 1-wide image";
}

// fontconfig is asked for the face, so a system that keeps DejaVu elsewhere still has it. Each
// case runs in a process of its own (fontconfig reads its configuration once).
class FontLookup : public ::testing::Test {
 protected:
  void Configure(bool withFace) {
    dir_ = testkit::MakeTempDir("fonts");
    std::filesystem::create_directories(dir_ / "faces");
    const std::string debian = "/usr/share/fonts/truetype/dejavu/";
    if (!std::filesystem::exists(debian + "DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu Sans to copy";
    if (withFace)
      for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        std::filesystem::copy_file(debian + face, dir_ / "faces" / face);
    std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig><dir>" << (dir_ / "faces").string()
                                       << "</dir><cachedir>" << (dir_ / "cache").string()
                                       << "</cachedir></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("FONTCONFIG_FILE");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(FontLookup, FindsTheFaceWhereFontconfigKeepsIt) {
  Configure(true);
  EXPECT_EQ(engine::Fonts::FindFace(false), (dir_ / "faces" / "DejaVuSans.ttf").string());
  EXPECT_EQ(engine::Fonts::FindFace(true), (dir_ / "faces" / "DejaVuSans-Bold.ttf").string());
  EXPECT_EQ(engine::Fonts::FontFile(true), (dir_ / "faces" / "DejaVuSans-Bold.ttf").string());
}

TEST_F(FontLookup, FallsBackToDebiansDejaVuWhenFontconfigHasNone) {
  Configure(false);
  EXPECT_EQ(engine::Fonts::FindFace(false), "") << "another family is no match";
  EXPECT_EQ(engine::Fonts::FontFile(false), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// A font size that draws a few words keeps a small page; the page grows as glyphs fill it and
// the glyphs placed before still point at their own pixels.
TEST(FontAtlas, PagesGrowWithTheGlyphsAndKeepEarlierOnesInPlace) {
  auto atlas = engine::FontAtlas::Open(engine::Fonts::FontFile(false), 40);
  if (!atlas) GTEST_SKIP() << "no DejaVu Sans on this machine";
  const engine::Glyph first = atlas->Get(U'A');
  ASSERT_EQ(first.page, 0);
  EXPECT_EQ(atlas->page(0)->image.height, engine::FontAtlas::kFirstPageHeight);
  const auto& page = *atlas->page(0);
  auto alphaAt = [&](const engine::Glyph& g) {
    // The middle of the glyph's box in page pixels.
    const int x = static_cast<int>((g.uv.x + g.uv.z) * 0.5f * static_cast<float>(page.image.width));
    const int y = static_cast<int>((g.uv.y + g.uv.w) * 0.5f * static_cast<float>(page.image.height));
    return page.image
        .rgba[(static_cast<size_t>(y) * static_cast<size_t>(page.image.width) + static_cast<size_t>(x)) * 4 + 3];
  };
  const uint8_t before = alphaAt(first);
  for (char32_t c = U'a'; c <= U'z'; ++c) atlas->Get(c);
  for (char32_t c = U'0'; c <= U'9'; ++c) atlas->Get(c);
  for (char32_t c = U'B'; c <= U'Z'; ++c) atlas->Get(c);  // more than one shelf
  EXPECT_GT(page.image.height, engine::FontAtlas::kFirstPageHeight);
  EXPECT_LE(page.image.height, engine::FontAtlas::kPageSize);
  EXPECT_EQ(page.image.rgba.size(), static_cast<size_t>(page.image.width * page.image.height * 4));
  EXPECT_EQ(alphaAt(atlas->Get(U'A')), before) << "the first glyph's pixels are found where its coordinates say";
}

class LoadedSprites : public rendertest::RenderFixture {};

// A picture loaded while something is drawn gives up its CPU copy once the GPU has it, keeps
// its size, and still draws long after the cache would drop a texture it could upload again.
TEST_F(LoadedSprites, DropTheirPixelsAfterUploadAndStillDraw) {
  const auto folder = testkit::MakeTempDir("loaded-sprites");
  engine::Image wide;
  wide.width = 300;  // too wide for the atlas: a texture of its own
  wide.height = 20;
  wide.rgba.assign(300 * 20 * 4, 0);
  for (size_t i = 0; i < wide.rgba.size(); i += 4) wide.rgba[i] = wide.rgba[i + 3] = 255;
  ASSERT_TRUE(engine::ImageFile::SavePng(folder / "Wide.png", wide));
  engine::Resources::Get().SetSearchPaths({folder});
  engine::RegisterRenderLoaders();
  auto sprite = engine::Resources::Get().Load<engine::Sprite>("Wide");
  ASSERT_NE(sprite, nullptr);
  auto draw = [&](engine::Canvas2D& canvas) { canvas.DrawSprite(sprite.get(), {10, 10, 300, 20}, {}); };
  const int pass = renderer().AddOverlayPass(draw);
  EXPECT_GT(rendertest::PixelAt(Frame(), 100, 20).r, 0.9f);
  EXPECT_TRUE(sprite->texture->image.rgba.empty());
  EXPECT_EQ(sprite->texture->image.width, 300);
  renderer().RemoveOverlayPass(pass);
  for (int i = 0; i < 700; ++i) rt().StepFrames(1);  // unused for longer than the cache keeps textures
  renderer().AddOverlayPass(draw);
  EXPECT_GT(rendertest::PixelAt(Frame(), 100, 20).r, 0.9f) << "still on the GPU";
  std::filesystem::remove_all(folder);
}

// When the player leaves a screen, the pictures only it held are released and so are their GPU
// copies, at once rather than after a timeout; a picture something still holds stays.
TEST_F(LoadedSprites, LeftPicturesLeaveTheGpuWithTheirLastHolder) {
  const auto folder = testkit::MakeTempDir("released-sprites");
  engine::Image wide;
  wide.width = 300;  // a texture of its own
  wide.height = 20;
  wide.rgba.assign(300 * 20 * 4, 255);
  ASSERT_TRUE(engine::ImageFile::SavePng(folder / "Left.png", wide));
  ASSERT_TRUE(engine::ImageFile::SavePng(folder / "Kept.png", wide));
  engine::Resources::Get().SetSearchPaths({folder});
  engine::RegisterRenderLoaders();
  auto left = engine::Resources::Get().Load<engine::Sprite>("Left");
  auto kept = engine::Resources::Get().Load<engine::Sprite>("Kept");
  ASSERT_TRUE(left && kept);
  const int pass = renderer().AddOverlayPass([&](engine::Canvas2D& canvas) {
    if (left) canvas.DrawSprite(left.get(), {10, 10, 300, 20}, {});
    canvas.DrawSprite(kept.get(), {10, 40, 300, 20}, {});
  });
  Frame();
  const uint64_t released = renderer().stats().texturesReleased;
  left.reset();
  EXPECT_EQ(engine::Resources::Get().ReleaseUnused(), 1u) << "only the left picture is held by nobody";
  EXPECT_FALSE(engine::Resources::Get().Holds<engine::Sprite>("Left"));
  EXPECT_TRUE(engine::Resources::Get().Holds<engine::Sprite>("Kept"));
  rt().StepFrames(31);  // the cache looks every half second
  EXPECT_EQ(renderer().stats().texturesReleased, released + 1);
  EXPECT_GT(rendertest::PixelAt(Frame(), 100, 50).r, 0.9f) << "the kept one still draws";
  renderer().RemoveOverlayPass(pass);
  std::filesystem::remove_all(folder);
}

// A picture decoded ahead (while the window opens) draws exactly as one decoded on loading, and
// one prefetched but never loaded is forgotten.
TEST_F(LoadedSprites, PrefetchedPicturesDrawAsLoadedOnesAndUnusedOnesAreDropped) {
  const auto folder = testkit::MakeTempDir("prefetched-sprites");
  engine::Image picture{320, 60, {}};
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 320; ++x) {
      picture.rgba.insert(picture.rgba.end(), {static_cast<uint8_t>(x * 4 / 5), static_cast<uint8_t>(y * 4),
                                               static_cast<uint8_t>(255 - x * 3 / 4), static_cast<uint8_t>(128 + y)});
    }
  }
  for (const char* name : {"Ahead", "OnLoad", "Unused"})
    ASSERT_TRUE(engine::ImageFile::SavePng(folder / (std::string(name) + ".png"), picture));
  engine::Resources::Get().SetSearchPaths({folder});
  engine::PrefetchPictures({"Ahead", "Unused", "Missing"});
  auto ahead = engine::Resources::Get().Load<engine::Sprite>("Ahead");
  EXPECT_EQ(engine::DropPrefetchedPictures(), 1u) << "only Unused was left";
  auto onLoad = engine::Resources::Get().Load<engine::Sprite>("OnLoad");
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(onLoad, nullptr);
  EXPECT_EQ(ahead->size(), glm::vec2(320, 60));
  const engine::Sprite* shown = ahead.get();
  renderer().AddOverlayPass([&](engine::Canvas2D& canvas) { canvas.DrawSprite(shown, {0, 0, 320, 240}, {}); });
  const engine::Image first = Frame();
  shown = onLoad.get();
  const engine::Image second = Frame();
  EXPECT_GT(rendertest::PixelAt(first, 300, 200).b + rendertest::PixelAt(first, 10, 10).b, 0.3f) << "drawn";
  EXPECT_EQ(first.rgba, second.rgba);
  std::filesystem::remove_all(folder);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/TextLayout.h"

namespace {

using rendertest::CountNear;
using rendertest::PixelAt;

const glm::vec4 kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

class CanvasDrawing : public rendertest::RenderFixture {
 protected:
  // Draws one overlay frame with the given drawing and returns it (no camera: black behind).
  engine::Image Draw(std::function<void(engine::Canvas2D&)> draw) {
    const int handle = renderer().AddOverlayPass(std::move(draw));
    engine::Image image = Frame();
    // The pass must go before returning: the lambdas capture the test's locals by reference, and a
    // test that draws twice would get its first drawing in the second image too.
    renderer().RemoveOverlayPass(handle);
    return image;
  }
};

// A 30 x 30 sprite with 10-pixel red corners, green edges and a blue middle.
std::shared_ptr<engine::Sprite> SlicedSprite() {
  engine::Image image;
  image.width = image.height = 30;
  image.rgba.resize(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Both flags set make a corner, one an edge, none the middle: (5, 25) is red, (15, 25) green
      // and (15, 15) blue. The pattern is symmetric, so the image's row order does not matter.
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      const glm::vec4 c = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
      for (int k = 0; k < 4; ++k)
        image.rgba[static_cast<size_t>((y * 30 + x) * 4 + k)] = static_cast<uint8_t>(c[k] * 255);
    }
  }
  // The border of 10 matches the red corners, so the slice lines fall exactly where the colours
  // change.
  return engine::Sprite::FromImage(image, "sliced", glm::vec4(10.0f));
}

TEST_F(CanvasDrawing, NineSliceKeepsItsCornersAndStretchesTheRest) {
  auto sprite = SlicedSprite();
  engine::SpriteDraw style;
  const engine::Image image = Draw([&](engine::Canvas2D& c) {
    c.DrawSprite(sprite.get(), {20, 20, 200, 100}, style);
    engine::SpriteDraw doubled;
    doubled.borderScale = 2.0f;
    c.DrawSprite(sprite.get(), {240, 20, 70, 200}, doubled);
  });
  const float t = 0.1f;
  // Each corner is 10 x 10 pixels whatever the size.
  EXPECT_EQ(CountNear(image, {20, 20, 10, 10}, kRed, t), 100);
  // The opposite corner begins at 20 + 200 - 10 = 210 across and 20 + 100 - 10 = 110 up.
  EXPECT_EQ(CountNear(image, {210, 110, 10, 10}, kRed, t), 100);
  EXPECT_EQ(CountNear(image, {20, 20, 200, 100}, kRed, t), 400);
  // The stretched parts blend over about half a stretched texel next to their neighbours.
  EXPECT_EQ(CountNear(image, {40, 20, 160, 8}, kGreen, t), 160 * 8) << "bottom edge";
  // Upwards the 10 middle texels cover 80 pixels, 8 each, so blending reaches about 4 pixels in
  // from a corner. The strip keeps 6 away, from y 36 to 104.
  EXPECT_EQ(CountNear(image, {20, 36, 8, 68}, kGreen, t), 8 * 68) << "left edge";
  EXPECT_EQ(CountNear(image, {45, 40, 150, 60}, kBlue, t), 150 * 60) << "middle";
  // Border scale 2: 20-pixel corners.
  EXPECT_EQ(CountNear(image, {241, 21, 18, 18}, kRed, t), 18 * 18);
  // This corner covers x 290 to 310 and y 200 to 220; one pixel is left off on each side.
  EXPECT_EQ(CountNear(image, {291, 201, 18, 18}, kRed, t), 18 * 18);
  EXPECT_EQ(CountNear(image, {262, 42, 26, 156}, kRed, t), 0);
  // Off: the whole sprite stretched, the corners grow with it.
  engine::SpriteDraw plain;
  plain.nineSlice = false;
  const engine::Image stretched = Draw([&](engine::Canvas2D& c) {
    c.DrawSprite(sprite.get(), {20, 20, 300, 150}, plain);
  });
  // Stretched tenfold across and fivefold up, each corner becomes about 100 x 50 pixels. Asking
  // for 80 x 40 leaves room for the blended rims.
  EXPECT_GT(CountNear(stretched, {20, 20, 300, 150}, kRed, t), 4 * 80 * 40);
}

// One fill setting and the coverage it should give. The quarters are 60 x 80 pixels, so a
// horizontal fill of 0.25 covers 30 of the 120 columns, half of each left quarter.
struct FillCase {
  std::string name;
  engine::FillMethod method;
  float amount;
  bool fromEnd;
  // Expected covered share of the quarters: bottom-left, bottom-right, top-left, top-right.
  glm::vec4 quarters;
};

class CanvasFills : public CanvasDrawing, public ::testing::WithParamInterface<FillCase> {};

TEST_P(CanvasFills, CoverTheirPartOfTheRectangle) {
  engine::SpriteDraw style;
  style.fill = GetParam().method;
  style.fillAmount = GetParam().amount;
  style.fillFromEnd = GetParam().fromEnd;
  // Without a sprite the rectangle comes out plain white, so the covered share is a count of white
  // pixels.
  const engine::Image image = Draw([&](engine::Canvas2D& c) { c.DrawSprite(nullptr, {100, 40, 120, 160}, style); });
  const glm::ivec4 quarters[4] = {{100, 40, 60, 80}, {160, 40, 60, 80}, {100, 120, 60, 80}, {160, 120, 60, 80}};
  for (int q = 0; q < 4; ++q) {
    const float share = static_cast<float>(CountNear(image, quarters[q], kWhite, 0.5f)) / (60.0f * 80.0f);
    // The tolerance lets 144 of a quarter's 4800 pixels differ, for those along the cut.
    EXPECT_NEAR(share, GetParam().quarters[q], 0.03f) << "quarter " << q;
  }
  EXPECT_EQ(CountNear(image, {0, 0, 100, 240}, kWhite, 0.5f), 0) << "nothing outside the rectangle";
}

INSTANTIATE_TEST_SUITE_P(
    Methods, CanvasFills,
    ::testing::Values(FillCase{"HorizontalQuarter", engine::FillMethod::Horizontal, 0.25f, false, {0.5f, 0, 0.5f, 0}},
                      FillCase{"HorizontalFromRight", engine::FillMethod::Horizontal, 0.25f, true, {0, 0.5f, 0, 0.5f}},
                      FillCase{"VerticalHalf", engine::FillMethod::Vertical, 0.5f, false, {1, 1, 0, 0}},
                      FillCase{"VerticalFromTop", engine::FillMethod::Vertical, 0.75f, true, {0.5f, 0.5f, 1, 1}},
                      FillCase{"RadialQuarter", engine::FillMethod::Radial360, 0.25f, false, {0, 0, 0, 1}},
                      FillCase{"RadialQuarterBackwards", engine::FillMethod::Radial360, 0.25f, true, {0, 0, 1, 0}},
                      FillCase{"RadialThreeQuarters", engine::FillMethod::Radial360, 0.75f, false, {1, 1, 0, 1}},
                      FillCase{"RadialEmpty", engine::FillMethod::Radial360, 0.0f, false, {0, 0, 0, 0}},
                      FillCase{"RadialFull", engine::FillMethod::Radial360, 1.0f, false, {1, 1, 1, 1}}),
    [](const auto& tested) { return tested.param.name; });

// A filled sliced bar keeps its rounded start and is cut at the fill, not squeezed.
// A plate with a clear 12-pixel margin around its face, drawn so that the middle of its left and
// right edges is squeezed to an eighth in height: those edges keep their outline, with no face
// colour bleeding into the clear margin (as the coarser mipmap level that the squeeze alone
// would pick gives).
TEST_F(CanvasDrawing, ASqueezedNineSliceEdgeKeepsItsClearMargin) {
  engine::Image image;
  image.width = image.height = 64;
  image.rgba.assign(64 * 64 * 4, 0);
  for (int y = 12; y < 52; ++y)
    for (int x = 12; x < 52; ++x)
      for (int k = 0; k < 4; ++k) image.rgba[static_cast<size_t>((y * 64 + x) * 4 + k)] = 255;
  auto sprite = engine::Sprite::FromImage(image, "plate", glm::vec4(24.0f));
  sprite->texture->mipmaps = true;
  const engine::Image frame = Draw([&](engine::Canvas2D& c) { c.DrawSprite(sprite.get(), {20, 20, 200, 50}, {}); });
  const glm::vec4 black{0, 0, 0, 1};
  // The middle band (2 pixels drawn from 16 rows) across the margin, 4 to 8 pixels out of the face.
  EXPECT_EQ(CountNear(frame, {28, 44, 4, 2}, black, 0.05f), 8) << "left margin";
  EXPECT_EQ(CountNear(frame, {208, 44, 4, 2}, black, 0.05f), 8) << "right margin";
  EXPECT_EQ(CountNear(frame, {40, 44, 160, 2}, kWhite, 0.05f), 160 * 2) << "the face itself";
}

// A filled sliced bar keeps its rounded start and is cut at the fill, not squeezed.
TEST_F(CanvasDrawing, FilledSlicedSpriteIsCutNotSqueezed) {
  auto sprite = SlicedSprite();
  engine::SpriteDraw style;
  style.fill = engine::FillMethod::Horizontal;
  // Half of 200 pixels puts the cut at x 120. Squeezing the whole sprite into that half would show
  // all four corners, 400 red pixels instead of 200.
  style.fillAmount = 0.5f;
  const engine::Image image = Draw([&](engine::Canvas2D& c) { c.DrawSprite(sprite.get(), {20, 20, 200, 100}, style); });
  EXPECT_EQ(CountNear(image, {20, 20, 10, 10}, kRed, 0.1f), 100) << "the left corners stay";
  EXPECT_EQ(CountNear(image, {20, 20, 200, 100}, kRed, 0.1f), 200) << "the right ones are beyond the fill";
  // Starts one column past the cut. Red is counted above, so green and blue are what is left to
  // look for.
  EXPECT_EQ(CountNear(image, {121, 20, 99, 100}, kGreen, 0.5f) + CountNear(image, {121, 20, 99, 100}, kBlue, 0.5f), 0);
}

TEST_F(CanvasDrawing, ClipsNestAndAlphaMultiplies) {
  const engine::Image image = Draw([&](engine::Canvas2D& c) {
    c.PushClip({0, 0, 160, 240});
    c.PushClip({100, 100, 200, 100});  // the visible part: x 100..160, y 100..200
    c.DrawSprite(nullptr, {0, 0, 320, 240}, {});
    c.PopClip();
    c.PopClip();
    c.PushAlpha(0.5f);
    c.PushAlpha(0.5f);
    // Lies outside both clips, so it shows only if the pops lifted them. The two alphas give 0.5 x
    // 0.5 = 0.25.
    c.DrawSprite(nullptr, {200, 10, 50, 50}, {});
    c.PopAlpha();
    c.DrawSprite(nullptr, {260, 10, 50, 50}, {});
    c.PopAlpha();
  });
  // The whole frame must hold exactly as many white pixels as the overlap alone, so none lie
  // outside it. The two faded squares are too dark to count.
  EXPECT_EQ(CountNear(image, {0, 0, 320, 240}, kWhite, 0.02f), 60 * 100);
  EXPECT_EQ(CountNear(image, {100, 100, 60, 100}, kWhite, 0.02f), 60 * 100);
  EXPECT_NEAR(PixelAt(image, 225, 35).r, 0.25f, 0.02f);
  EXPECT_NEAR(PixelAt(image, 285, 35).r, 0.5f, 0.02f);
}

TEST_F(CanvasDrawing, GreyFilterRemovesTheColour) {
  engine::SpriteDraw style;
  style.color = {1.0f, 0.2f, 0.2f, 1.0f};
  style.grey = true;
  const engine::Image image = Draw([&](engine::Canvas2D& c) { c.DrawSprite(nullptr, {10, 10, 50, 50}, style); });
  const glm::vec4 p = PixelAt(image, 30, 30);
  EXPECT_NEAR(p.r, p.g, 0.01f);
  EXPECT_NEAR(p.g, p.b, 0.01f);
  // Red weighs 0.299, green and blue together 0.701, which gives about 0.439. Equal channels alone
  // would accept any grey.
  EXPECT_NEAR(p.r, 0.299f + 0.2f * 0.701f, 0.02f);
}

TEST_F(CanvasDrawing, TextDrawsInsideItsRectangleInItsColour) {
  engine::TextDraw style;
  style.size = 32.0f;
  style.color = kRed;
  style.align = engine::TextAlign::Center;
  const glm::vec4 rect{40, 80, 240, 60};
  const engine::Image image = Draw([&](engine::Canvas2D& c) { c.DrawText("Hello, Ünïcode", rect, style); });
  const int inside = CountNear(image, {40, 80, 240, 60}, kRed, 0.1f);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(CountNear(image, {0, 0, 320, 240}, kRed, 0.1f), inside) << "nothing drawn outside";
  // Centred: about as much ink left of the middle as right of it.
  const int left = CountNear(image, {40, 80, 120, 60}, kRed, 0.1f);
  // Accepts 35 to 65 percent on the left, since letters differ in width and ink.
  EXPECT_NEAR(static_cast<float>(left) / static_cast<float>(inside), 0.5f, 0.15f);
  // No anti-aliased white or other colours: only red coverage over black.
  for (int y = 80; y < 140; ++y) {
    // Red over black leaves green at zero whatever the coverage, so half-covered edge pixels pass
    // too.
    for (int x = 40; x < 280; ++x) EXPECT_LT(PixelAt(image, x, y).g, 0.01f);
  }
}

// Text drawn before, in the same frame, a glyph page widens or grows taller (a font size's
// first frame) looks as it does in later frames.
TEST_F(CanvasDrawing, TextQueuedBeforeItsPageGrowsDrawsTheSame) {
  engine::TextDraw style;
  style.size = 23.0f;  // a size no other test draws: its atlas starts empty
  style.color = kRed;
  std::string many;
  for (char c = '!'; c <= '~'; ++c) many += c;  // 94 glyphs: wider and taller pages
  auto draw = [&](engine::Canvas2D& c) {
    c.DrawText("Wow", {10, 180, 200, 40}, style);
    c.DrawText(many, {10, 10, 300, 160}, style);
  };
  const engine::Image first = Draw(draw);
  const engine::Image later = Draw(draw);
  const int ink = CountNear(later, {10, 180, 200, 40}, kRed, 0.1f);
  ASSERT_GT(ink, 50);
  for (int y = 180; y < 220; ++y) {
    for (int x = 10; x < 210; ++x) ASSERT_EQ(PixelAt(first, x, y), PixelAt(later, x, y)) << x << "," << y;
  }
}

TEST_F(CanvasDrawing, LongTextWrapsOntoMoreLines) {
  engine::TextDraw style;
  style.size = 20.0f;
  const std::string text = "Drag the characters onto the stage and let them sing together";
  // A width of 0 sets no limit, so this is the size of a single line, the measure for the checks
  // below.
  const glm::vec2 one = engine::MeasureText(text, style, 0.0f);
  const glm::vec2 wrapped = engine::MeasureText(text, style, 200.0f);
  EXPECT_GT(one.x, 400.0f);
  EXPECT_LE(wrapped.x, 200.0f);
  EXPECT_GE(wrapped.y, one.y * 2.5f) << "three lines or more";
  style.wrap = false;
  // With wrapping off the width limit has no effect, so the sizes must be identical, not just
  // close.
  EXPECT_EQ(engine::MeasureText(text, style, 200.0f), one);
  EXPECT_GT(engine::MeasureText("a\nb", style, 0.0f).y, one.y * 1.5f) << "newlines break too";
  // Drawn wrapped and aligned to the top, the text reaches down past its first line.
  style.wrap = true;
  style.align = engine::TextAlign::TopLeft;
  style.color = kWhite;
  const engine::Image image = Draw([&](engine::Canvas2D& c) { c.DrawText(text, {10, 20, 200, 200}, style); });
  // Leaves out the first line and 4 pixels more below the top edge at y 220. If a line were 24
  // high, this would count from y 20 to 192, where only later lines can leave ink.
  EXPECT_GT(CountNear(image, {10, 20, 200, 200 - static_cast<int>(one.y) - 4}, kWhite, 0.3f), 50);
  EXPECT_EQ(CountNear(image, {211, 0, 109, 240}, kWhite, 0.3f), 0) << "wrapped inside the width";
}

}  // namespace

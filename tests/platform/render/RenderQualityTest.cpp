#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderQuality.h"

namespace {

using Level = engine::RenderQuality::Level;

TEST(RenderQuality, SoftwareDriversGetTheCheapPathUnlessAskedOtherwise) {
  const struct {
    Level asked;
    const char* driver;
    Level level;
    int samples;
    int shadowMapSize;
  } cases[] = {
      {Level::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", Level::Low, 0, 512},
      {Level::Auto, "softpipe", Level::Low, 0, 512},
      {Level::Auto, "Google SwiftShader", Level::Low, 0, 512},
      {Level::Auto, "GDI Generic", Level::Low, 0, 512},
      {Level::Auto, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", Level::High, 4, 1024},
      {Level::Auto, "Mali-G78", Level::High, 4, 1024},
      {Level::Auto, "", Level::High, 4, 1024},
      {Level::High, "llvmpipe (LLVM 15.0.6, 256 bits)", Level::High, 4, 1024},
      {Level::Low, "Adreno (TM) 650", Level::Low, 0, 512},
  };
  for (const auto& c : cases) {
    const engine::RenderQuality q = engine::RenderQuality::Choose(c.asked, c.driver);
    EXPECT_EQ(q.level, c.level) << c.driver;
    EXPECT_EQ(q.samples, c.samples) << c.driver;
    EXPECT_EQ(q.shadowMapSize, c.shadowMapSize) << c.driver;
    EXPECT_FALSE(q.reason.empty());
  }
}

TEST(RenderQuality, NamesParseBack) {
  for (Level level : {Level::Auto, Level::Low, Level::High}) {
    EXPECT_EQ(engine::RenderQuality::Parse(engine::RenderQuality::Name(level)), level);
  }
  EXPECT_FALSE(engine::RenderQuality::Parse("medium"));
  EXPECT_FALSE(engine::RenderQuality::Parse("High"));
}

class RenderQualityScene : public rendertest::RenderFixture {};

// The renderer follows a change of quality from the next frame on, and the test machine's
// software GL gets the cheap path by itself.
TEST_F(RenderQualityScene, RendererAppliesTheChosenQuality) {
  AddCamera({0.0f, 0.0f, 4.0f});
  if (engine::RenderQuality::IsSoftwareRenderer(renderer().window().Describe())) {
    EXPECT_EQ(renderer().quality().level, Level::Low);
  }
  renderer().SetQuality(Level::High);
  Frame();
  EXPECT_EQ(renderer().quality().level, Level::High);
  EXPECT_GT(renderer().samples(), 1);
  renderer().SetQuality(Level::Low);
  const engine::Image low = Frame();
  EXPECT_EQ(renderer().samples(), 0);
  EXPECT_EQ(low.width, 320) << "the frame is still drawn";
}

}  // namespace

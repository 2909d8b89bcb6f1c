#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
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
    bool lowDetail;
  } cases[] = {
      {Level::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", Level::Low, 0, 512, true},
      {Level::Auto, "softpipe", Level::Low, 0, 512, true},
      {Level::Auto, "Google SwiftShader", Level::Low, 0, 512, true},
      {Level::Auto, "GDI Generic", Level::Low, 0, 512, true},
      {Level::Auto, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", Level::High, 4, 1024, false},
      {Level::Auto, "Mali-G78", Level::High, 4, 1024, false},
      {Level::Auto, "", Level::High, 4, 1024, false},
      {Level::High, "llvmpipe (LLVM 15.0.6, 256 bits)", Level::High, 4, 1024, false},
      {Level::Low, "Adreno (TM) 650", Level::Low, 0, 512, true},
  };
  for (const auto& c : cases) {
    const engine::RenderQuality q = engine::RenderQuality::Choose(c.asked, c.driver);
    EXPECT_EQ(q.level, c.level) << c.driver;
    EXPECT_EQ(q.samples, c.samples) << c.driver;
    EXPECT_EQ(q.shadowMapSize, c.shadowMapSize) << c.driver;
    EXPECT_EQ(q.lowDetailMeshes, c.lowDetail) << c.driver;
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

// A probe whose low-detail version is a cube around its sphere, so the frame shows which one was
// drawn: a pixel inside the cube's outline but outside the sphere's lights up only for the cube.
class LowDetailScene : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    AddCamera({0.0f, 0.0f, 4.0f});
    auto probe = engine::meshes::Sphere(0.5f, 32, 16);
    probe->lowDetail = engine::meshes::Box(glm::vec3(1.0f));
    node_ = scene().CreateNode("Probe");
    auto& renderer = node_->AddComponent<engine::MeshRenderer>();
    renderer.mesh = probe;
    renderer.color = {1.0f, 0.9f, 0.4f, 1.0f};
  }

  // Whether the cube was drawn, with the probe scaled by `scale` (corners at 30 and 60 pixels
  // from the centre lie outside the sphere at scale 1 and 2).
  bool CubeDrawn(float scale) {
    node_->SetLocalScale(glm::vec3(scale));
    const engine::Image frame = Frame();
    const int offset = scale > 1.5f ? 60 : 30;
    return rendertest::Luma(rendertest::PixelAt(frame, 160 + offset, 120 + offset)) > 0.3f;
  }

  engine::Node* node_ = nullptr;
};

TEST_F(LowDetailScene, LowSettingDrawsTheLowDetailMeshOnlyWhereItIsSmallOnScreen) {
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "on its own");
    if (batched) node_->AddComponent<engine::MeshBatch>();
    renderer().SetQuality(Level::High);
    EXPECT_FALSE(CubeDrawn(1.0f)) << "the high setting draws the full mesh";
    renderer().SetQuality(Level::Low);
    EXPECT_TRUE(CubeDrawn(1.0f)) << "about 55 pixels across its bounds: low detail";
    EXPECT_FALSE(CubeDrawn(2.0f)) << "over 100 pixels: the full mesh, even at the low setting";
    EXPECT_TRUE(CubeDrawn(1.0f)) << "small again";
  }
}

}  // namespace

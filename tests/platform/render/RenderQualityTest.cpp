#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/GpuCache.h"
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

// Probes whose low-detail version is a cube around their sphere, so the frame shows which one
// was drawn: a point on the cube's front face near its corner lies outside the sphere's outline
// and lights up only for the cube.
class LowDetailScene : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    camera_ = &AddCamera({0.0f, 0.0f, 4.0f});
  }

  engine::Node* AddProbe(engine::Node* parent, const glm::vec3& at, float scale) {
    auto probe = engine::meshes::Sphere(0.5f, 32, 16);
    probe->lowDetail = engine::meshes::Box(glm::vec3(1.0f));
    engine::Node* node = scene().CreateNode("Probe", parent);
    node->SetLocalPosition(at);
    node->SetLocalScale(glm::vec3(scale));
    auto& renderer = node->AddComponent<engine::MeshRenderer>();
    renderer.mesh = probe;
    renderer.color = {1.0f, 0.9f, 0.4f, 1.0f};
    return node;
  }

  bool CubeDrawn(const engine::Image& frame, const engine::Node& probe) {
    const float s = probe.localScale().x;
    const glm::vec3 pixel = camera_->WorldToScreenPoint(probe.worldPosition() + glm::vec3(0.45f, 0.45f, 0.5f) * s);
    return rendertest::Luma(rendertest::PixelAt(frame, static_cast<int>(pixel.x), static_cast<int>(pixel.y))) > 0.3f;
  }

  engine::Camera* camera_ = nullptr;
};

TEST_F(LowDetailScene, LowSettingDrawsTheLowDetailMeshOnlyWhereItIsSmallOnScreen) {
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "on its own");
    engine::Node* probe = AddProbe(nullptr, glm::vec3(0.0f), 1.0f);
    if (batched) probe->AddComponent<engine::MeshBatch>();
    renderer().SetQuality(Level::High);
    EXPECT_FALSE(CubeDrawn(Frame(), *probe)) << "the high setting draws the full mesh";
    renderer().SetQuality(Level::Low);
    EXPECT_TRUE(CubeDrawn(Frame(), *probe)) << "about 55 pixels across its bounds: low detail";
    probe->SetLocalScale(glm::vec3(2.0f));
    EXPECT_FALSE(CubeDrawn(Frame(), *probe)) << "over 100 pixels: the full mesh, even at the low setting";
    probe->SetLocalScale(glm::vec3(1.0f));
    EXPECT_TRUE(CubeDrawn(Frame(), *probe)) << "small again";
    probe->SetActive(false);
  }
}

// In one batch a large and a small part each get their own detail, and a part just past the
// limit keeps the detail it has (no rebuild every frame while it sways around it).
TEST_F(LowDetailScene, PartsOfABatchGetTheirOwnDetail) {
  engine::Node* root = scene().CreateNode("Figure");
  root->AddComponent<engine::MeshBatch>();
  engine::Node* large = AddProbe(root, {-0.9f, 0.0f, 0.0f}, 2.0f);
  engine::Node* small = AddProbe(root, {1.3f, 0.0f, 0.0f}, 0.6f);
  renderer().SetQuality(Level::Low);
  engine::Image frame = Frame();
  EXPECT_FALSE(CubeDrawn(frame, *large));
  EXPECT_TRUE(CubeDrawn(frame, *small));
  // 64 pixels is a scale of about 1.15 here: 1.25 is between the two limits.
  small->SetLocalScale(glm::vec3(1.25f));
  const uint64_t builds = renderer().stats().batchBuilds;
  frame = Frame();
  EXPECT_TRUE(CubeDrawn(frame, *small)) << "stays low just past the limit";
  EXPECT_EQ(renderer().stats().batchBuilds, builds);
  small->SetLocalScale(glm::vec3(1.5f));
  EXPECT_FALSE(CubeDrawn(Frame(), *small)) << "well past it: full detail";
  small->SetLocalScale(glm::vec3(1.25f));
  EXPECT_FALSE(CubeDrawn(Frame(), *small)) << "and full it stays until below the lower limit";
}

}  // namespace

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"

namespace {

// A figure of many parts under one MeshBatch: a body, a mirrored arm, a glossy glowing eye, a
// translucent bubble in front, a part on a layer the camera leaves out and a hidden part.
class MeshBatchScene : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    camera_ = &AddCamera({0.0f, 1.0f, 6.0f});
    camera_->cullingMask = ~(1u << 5);
    engine::Node* floor = scene().CreateNode("Floor");
    floor->SetLocalPosition({0.0f, -1.2f, 0.0f});
    Part(*floor, engine::meshes::Box({6.0f, 0.2f, 6.0f}), {0.8f, 0.8f, 0.7f, 1.0f});
    root_ = scene().CreateNode("Figure");
    batch_ = &root_->AddComponent<engine::MeshBatch>();
    body_ = scene().CreateNode("Body", root_);
    Part(*body_, engine::meshes::Capsule(0.6f, 1.8f), {0.9f, 0.5f, 0.2f, 1.0f});
    arm_ = scene().CreateNode("Arm", body_);
    arm_->SetLocalPosition({0.8f, 0.2f, 0.0f});
    arm_->SetLocalScale({-1.0f, 1.0f, 1.0f});  // mirrored
    arm_->SetLocalRotation(glm::angleAxis(0.6f, glm::vec3(0, 0, 1)));
    Part(*arm_, engine::meshes::Cone(0.25f, 0.9f), {0.2f, 0.6f, 0.9f, 1.0f});
    engine::Node* eye = scene().CreateNode("Eye", body_);
    eye->SetLocalPosition({-0.25f, 0.4f, 0.5f});
    auto& eyeRenderer = Part(*eye, engine::meshes::Sphere(0.15f), {0.1f, 0.1f, 0.1f, 1.0f});
    eyeRenderer.emission = {0.9f, 0.8f, 0.1f};
    eyeRenderer.glossiness = 0.9f;
    engine::Node* bubble = scene().CreateNode("Bubble", root_);
    bubble->SetLocalPosition({-0.9f, -0.3f, 0.8f});
    Part(*bubble, engine::meshes::Sphere(0.4f), {0.6f, 0.9f, 1.0f, 0.5f});
    engine::Node* culled = scene().CreateNode("Culled", root_);
    culled->SetLayer(5);
    culled->SetLocalPosition({0.0f, 1.4f, 0.0f});
    Part(*culled, engine::meshes::Box(glm::vec3(0.5f)), {1.0f, 0.0f, 1.0f, 1.0f});
    hidden_ = scene().CreateNode("Hidden", root_);
    hidden_->SetLocalPosition({1.5f, 1.0f, 0.0f});
    Part(*hidden_, engine::meshes::Torus(0.4f, 0.1f), {0.0f, 1.0f, 0.0f, 1.0f});
    hidden_->SetActive(false);
  }

  engine::MeshRenderer& Part(engine::Node& node, std::shared_ptr<engine::Mesh> mesh, const glm::vec4& color) {
    auto& r = node.AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.color = color;
    return r;
  }

  // The frame drawn with the batch and the same frame drawn part by part.
  std::pair<engine::Image, engine::Image> BothWays(uint64_t* batchedCalls, uint64_t* singleCalls) {
    batch_->SetEnabled(true);
    uint64_t before = renderer().stats().drawCalls;
    engine::Image batched = Frame();
    *batchedCalls = renderer().stats().drawCalls - before;
    batch_->SetEnabled(false);
    before = renderer().stats().drawCalls;
    engine::Image single = Frame();
    *singleCalls = renderer().stats().drawCalls - before;
    return {std::move(batched), std::move(single)};
  }

  static int DifferentPixels(const engine::Image& a, const engine::Image& b) {
    int count = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c) {
        if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 2) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  engine::Camera* camera_ = nullptr;
  engine::Node* root_ = nullptr;
  engine::Node* body_ = nullptr;
  engine::Node* arm_ = nullptr;
  engine::Node* hidden_ = nullptr;
  engine::MeshBatch* batch_ = nullptr;
};

TEST_F(MeshBatchScene, DrawsTheSamePictureInFewerCalls) {
  uint64_t batched = 0, single = 0;
  auto [a, b] = BothWays(&batched, &single);
  EXPECT_EQ(DifferentPixels(a, b), 0);
  // Part by part: floor, body, arm, eye, bubble, each in the shadow map and in view, but the
  // bubble (translucent) only in view. Batched: the figure's opaque parts are one call each.
  EXPECT_EQ(single, 9u);
  EXPECT_EQ(batched, 5u);  // floor x2, figure x2, bubble
}

// Moving parts, a colour change, showing the hidden part and mirroring the other way are
// all seen by the batch, which rebuilds only where the members or their mirroring changed.
TEST_F(MeshBatchScene, FollowsMovesColoursActivityAndMirroring) {
  uint64_t batched = 0, single = 0;
  BothWays(&batched, &single);
  const uint64_t builds = renderer().stats().batchBuilds;
  body_->SetLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
  arm_->GetComponent<engine::MeshRenderer>()->color = {0.9f, 0.1f, 0.3f, 1.0f};
  {
    auto [a, b] = BothWays(&batched, &single);
    EXPECT_EQ(DifferentPixels(a, b), 0) << "moved and recoloured";
  }
  EXPECT_EQ(renderer().stats().batchBuilds, builds) << "placements and colours need no rebuild";
  hidden_->SetActive(true);
  arm_->SetLocalScale({1.0f, 1.0f, 1.0f});
  {
    auto [a, b] = BothWays(&batched, &single);
    EXPECT_EQ(DifferentPixels(a, b), 0) << "shown and unmirrored";
  }
  EXPECT_GT(renderer().stats().batchBuilds, builds);
}

TEST_F(MeshBatchScene, ManyPartsSplitIntoChunksAndStillMatch) {
  for (int i = 0; i < 150; ++i) {
    engine::Node* bead = scene().CreateNode("Bead", root_);
    bead->SetLocalPosition({std::cos(float(i) * 0.3f) * 2.0f, -0.8f + float(i) * 0.01f, std::sin(float(i) * 0.3f)});
    Part(*bead, engine::meshes::Sphere(0.08f, 8, 6), {0.3f + float(i % 7) * 0.1f, 0.4f, 0.5f, 1.0f});
  }
  uint64_t batched = 0, single = 0;
  auto [a, b] = BothWays(&batched, &single);
  EXPECT_EQ(DifferentPixels(a, b), 0);
  EXPECT_LT(batched, 20u);
  EXPECT_GT(single, 300u);
}

// A set in one batch: a wall listed first and, in front of it, a plate and a smaller badge on
// the plate's face (the same depth: the one drawn later shows). The batch draws the wall after
// the small parts, so fewer of its fragments pass the depth test only to be covered, and keeps
// the small parts in their order, so the badge still shows.
class LargePartsLast : public rendertest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    AddCamera({0.0f, 0.0f, 6.0f});
    engine::Node* root = scene().CreateNode("Set");
    batch_ = &root->AddComponent<engine::MeshBatch>();
    Part(*root, "Wall", engine::meshes::Box({8.0f, 5.0f, 0.2f}), -1.0f, {0.7f, 0.8f, 0.9f, 1.0f});
    Part(*root, "Plate", engine::meshes::Box({1.6f, 1.6f, 0.2f}), 0.0f, {0.9f, 0.3f, 0.2f, 1.0f});
    Part(*root, "Badge", engine::meshes::Box({0.8f, 0.8f, 0.2f}), 0.0f, {0.2f, 0.3f, 0.9f, 1.0f});
  }

  void Part(engine::Node& parent, const char* name, std::shared_ptr<engine::Mesh> mesh, float z,
            const glm::vec4& color) {
    engine::Node* node = scene().CreateNode(name, &parent);
    node->SetLocalPosition({0.0f, 0.0f, z});
    auto& r = node->AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.color = color;
  }

  // The frame with the batch on or off, and the fragments that passed the depth test in it.
  engine::Image Drawn(bool batched, GLuint* fragments) {
    batch_->SetEnabled(batched);
    Frame();  // the batch's buffers are built in the first frame it draws
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    engine::Image image = Frame();
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, fragments);
    glDeleteQueries(1, &query);
    return image;
  }

  engine::MeshBatch* batch_ = nullptr;
};

TEST_F(LargePartsLast, DrawsTheWallAfterWhatStandsBeforeItAndKeepsTheSmallPartsOrder) {
  GLuint batchedFragments = 0, singleFragments = 0;
  const engine::Image batched = Drawn(true, &batchedFragments);
  const engine::Image single = Drawn(false, &singleFragments);
  ASSERT_EQ(batched.width, single.width);
  const glm::vec4 centre = rendertest::PixelAt(batched, batched.width / 2, batched.height / 2);
  EXPECT_GT(centre.b, centre.r) << "the badge, listed after the plate, shows on it";
  int different = 0;
  for (size_t i = 0; i + 3 < batched.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) {
      if (std::abs(int(batched.rgba[i + c]) - int(single.rgba[i + c])) > 2) {
        ++different;
        break;
      }
    }
  }
  EXPECT_EQ(different, 0) << "the same picture as part by part, in the order listed";
  EXPECT_LT(batchedFragments, singleFragments) << "the wall behind the plate is not drawn and then covered";
}

}  // namespace

/*
 * Checks that Physics::ScreenRaycast turns a screen pixel into a ray from the given camera and
 * reports the nearest collider along it. The fixture sets up an 800 by 600 screen, a camera and a
 * row of boxes before each test. HitAt reduces a cast to the name of the node that was hit, and
 * PixelOf projects a world point to its pixel, so a test can aim by world position.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Camera;
using engine::Node;
using engine::Physics;

// A camera ten units in front of a row of unit boxes at x = -3, 0 and 3 (layers 0, 6, 7).
class ScreenRaycastTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    rt().screen().SetSize(800, 600);
    Node* eye = scene().CreateNode("Camera");
    eye->SetLocalPosition({0.0f, 0.0f, 10.0f});
    camera = &eye->AddComponent<Camera>();
    const char* names[] = {"left", "middle", "right"};
    for (int i = 0; i < 3; ++i) {
      Node* n = scene().CreateNode(names[i]);
      n->SetLocalPosition({static_cast<float>(i - 1) * 3.0f, 0.0f, 0.0f});
      n->SetLayer(i == 0 ? 0 : 5 + i);
      n->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    }
  }
  std::string HitAt(glm::vec2 pixel, float maxDistance = Physics::kUnlimited, uint32_t mask = Physics::kAllLayers) {
    auto hit = Physics::ScreenRaycast(*camera, pixel, maxDistance, mask, false);
    // A miss becomes an empty string, so hits and misses are both compared by name.
    return hit ? hit->collider->node().name() : "";
  }
  glm::vec2 PixelOf(const glm::vec3& world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  Camera* camera = nullptr;
};

TEST_F(ScreenRaycastTest, FindsTheColliderUnderThePixel) {
  for (Camera::Projection projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
    camera->projection = projection;
    EXPECT_EQ(HitAt({400.0f, 300.0f}), "middle");
    // The points aimed at lie on the front faces at z = 0.5, and 0.2 off centre stays within the
    // half size of 0.5.
    EXPECT_EQ(HitAt(PixelOf({3.0f, 0.2f, 0.5f})), "right");
    EXPECT_EQ(HitAt(PixelOf({-3.0f, -0.2f, 0.5f})), "left");
    EXPECT_EQ(HitAt(PixelOf({1.5f, 0.0f, 0.5f})), "");  // between the boxes
  }
}

TEST_F(ScreenRaycastTest, LengthAndMaskApply) {
  auto hit = Physics::ScreenRaycast(*camera, {400.0f, 300.0f});
  ASSERT_TRUE(hit);
  // From the camera at z = 10 to the front face at z = 0.5 is 9.5, so the limit of 9 below stops
  // short of the box.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_EQ(HitAt({400.0f, 300.0f}, 9.0f), "");
  EXPECT_EQ(HitAt(PixelOf({3.0f, 0.0f, 0.5f}), Physics::kUnlimited, 1u << 6), "");
  EXPECT_EQ(HitAt(PixelOf({3.0f, 0.0f, 0.5f}), Physics::kUnlimited, 1u << 7), "right");
}

TEST_F(ScreenRaycastTest, FollowsTheCamera) {
  camera->node().SetLocalPosition({3.0f, 0.0f, 10.0f});
  // Moving the camera does not turn it, so the screen centre now points at the box at x = 3.
  EXPECT_EQ(HitAt({400.0f, 300.0f}), "right");
  camera->LookAt({-3.0f, 0.0f, 0.0f});
  EXPECT_EQ(HitAt({400.0f, 300.0f}), "left");
  // Looking down the row from its end, the nearest box hides the others.
  camera->node().SetLocalPosition({6.0f, 0.0f, 0.0f});
  camera->LookAt({-3.0f, 0.0f, 0.0f});
  auto hit = Physics::ScreenRaycast(*camera, {400.0f, 300.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "right");
  // The near face of the box at x = 3 is at 3.5, which is 2.5 from the camera at x = 6.
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

}  // namespace

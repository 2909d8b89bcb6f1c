/*
 * Checks how Camera converts between screen pixels and world space, and how Camera::Main picks one
 * camera among several. CameraViews repeats its tests for both projections on a wide and a tall
 * screen, and MakeCamera applies the parameters and aims the camera at a fixed target. CameraMain
 * instead adds cameras one by one and looks at the choice after each change. The viewport follows
 * the screen unless a target texture is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Camera;

// One combination of projection and screen size, which the parameterised tests read through
// GetParam.
struct View {
  Camera::Projection projection;
  int width;
  int height;
};

class CameraViews : public testkit::HeadlessFixture, public ::testing::WithParamInterface<View> {
 protected:
  // Sets both the field of view and the orthographic size, so the same camera setup serves either
  // projection. LookAt comes after the position because the direction depends on where the camera
  // stands.
  Camera& MakeCamera() {
    rt().screen().SetSize(GetParam().width, GetParam().height);
    engine::Node* node = scene().CreateNode("Camera");
    node->SetLocalPosition({2.0f, 3.0f, 6.0f});
    auto& camera = node->AddComponent<Camera>();
    camera.projection = GetParam().projection;
    camera.fieldOfView = 60.0f;
    camera.orthographicSize = 4.0f;
    camera.LookAt({0.0f, 1.0f, 0.0f});
    return camera;
  }
};

TEST_P(CameraViews, CentrePixelLooksAlongTheViewDirection) {
  Camera& camera = MakeCamera();
  const glm::vec2 centre(GetParam().width * 0.5f, GetParam().height * 0.5f);
  const engine::Ray ray = camera.ScreenPointToRay(centre);
  // Target minus camera position is (-2, -2, -6), scaled to length 1.
  const glm::vec3 expected = glm::normalize(glm::vec3(0.0f, 1.0f, 0.0f) - glm::vec3(2.0f, 3.0f, 6.0f));
  EXPECT_NEAR(glm::dot(ray.direction, expected), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(camera.forward(), expected), 1.0f, 1e-4f);
  // The ray passes through the point looked at.
  const glm::vec3 toTarget = glm::vec3(0.0f, 1.0f, 0.0f) - ray.origin;
  // Taking away the part of toTarget that runs along the ray leaves the perpendicular distance.
  // The direction check alone would accept a parallel ray with a shifted origin.
  EXPECT_LT(glm::length(toTarget - ray.direction * glm::dot(toTarget, ray.direction)), 1e-3f);
}

TEST_P(CameraViews, ScreenAndWorldPointsRoundTrip) {
  Camera& camera = MakeCamera();
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  // Two opposite screen corners and a point inside, each with a different z that has to survive
  // the round trip as well.
  for (const glm::vec3 p : {glm::vec3(0, 0, 3), glm::vec3(w, h, 10), glm::vec3(w * 0.25f, h * 0.8f, 5.5f)}) {
    const glm::vec3 world = camera.ScreenToWorldPoint(p);
    const glm::vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, p.x, 1e-2f);
    EXPECT_NEAR(back.y, p.y, 1e-2f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
    // The point lies on the ray through its pixel.
    const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(p));
    const glm::vec3 d = world - ray.origin;
    EXPECT_LT(glm::length(d - ray.direction * glm::dot(d, ray.direction)), 1e-3f);
  }
}

// The top edge of the screen is half the field of view above the centre (perspective), or
// orthographicSize above it (orthographic): the screen size changes only the width.
TEST_P(CameraViews, TopEdgeMatchesTheProjection) {
  Camera& camera = MakeCamera();
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  const engine::Ray centre = camera.ScreenPointToRay({w * 0.5f, h * 0.5f});
  const engine::Ray top = camera.ScreenPointToRay({w * 0.5f, h});
  const engine::Ray right = camera.ScreenPointToRay({w, h * 0.5f});
  if (GetParam().projection == Camera::Projection::Perspective) {
    EXPECT_NEAR(std::acos(glm::dot(centre.direction, top.direction)), glm::radians(30.0f), 1e-3f);
    // The field of view is vertical, so the width scales with the aspect: at 1280 by 720 this is
    // 0.577 * 1.778 = 1.026, an angle of about 45.7 degrees.
    const float halfWidth = std::tan(glm::radians(30.0f)) * w / h;
    EXPECT_NEAR(std::acos(glm::dot(centre.direction, right.direction)), std::atan(halfWidth), 1e-3f);
  } else {
    // Orthographic rays are parallel, so the edges show up in the origins: 4 units up, and 4 *
    // 1280 / 720 = 7.11 to the right.
    EXPECT_NEAR(glm::dot(top.direction, centre.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(top.origin - centre.origin), 4.0f, 1e-3f);
    EXPECT_NEAR(glm::length(right.origin - centre.origin), 4.0f * w / h, 1e-3f);
  }
  // Pixels are y-up: the top edge is higher in the world.
  EXPECT_GT(camera.ScreenToWorldPoint({w * 0.5f, h, 5.0f}).y, camera.ScreenToWorldPoint({w * 0.5f, 0.0f, 5.0f}).y);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraViews,
                         ::testing::Values(View{Camera::Projection::Perspective, 1280, 720},
                                           View{Camera::Projection::Perspective, 600, 900},
                                           View{Camera::Projection::Orthographic, 1280, 720},
                                           View{Camera::Projection::Orthographic, 600, 900}),
                         [](const auto& tested) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, which gives for example
                           // Perspective1280x720.
                           return std::string(tested.param.projection == Camera::Projection::Perspective ? "Perspective"
                                                                                                         : "Ortho") +
                                  std::to_string(tested.param.width) + "x" + std::to_string(tested.param.height);
                         });

class CameraMain : public testkit::HeadlessFixture {
 protected:
  // Each camera gets its own node, so one can be deactivated without touching the others.
  Camera& Add() { return scene().CreateNode("Camera")->AddComponent<Camera>(); }
};

TEST_F(CameraMain, PrefersTaggedThenLowestDepthAndSkipsDisabled) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& far = Add();
  far.depth = 5.0f;
  Camera& near = Add();
  near.depth = -1.0f;
  Camera& offscreen = Add();
  offscreen.depth = -10.0f;
  offscreen.targetTexture = std::make_shared<engine::RenderTexture>(64, 64);
  // The camera with the lowest depth, -10, draws into a texture and is passed over, which leaves
  // -1 as the lowest.
  EXPECT_EQ(Camera::Main(), &near);
  near.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &far);
  Camera& tagged = Add();
  tagged.depth = 20.0f;
  tagged.taggedMain = true;
  // The tag outweighs depth: 20 is the highest value here and still wins.
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.node().SetActive(false);
  // Deactivating the node rules out its camera just as disabling the component does; near is still
  // disabled, so far remains.
  EXPECT_EQ(Camera::Main(), &far);
}

TEST_F(CameraMain, RenderTextureSetsTheViewportSize) {
  rt().screen().SetSize(1000, 500);
  Camera& camera = Add();
  EXPECT_EQ(camera.pixelSize(), glm::ivec2(1000, 500));
  camera.targetTexture = std::make_shared<engine::RenderTexture>(128, 256);
  EXPECT_EQ(camera.pixelSize(), glm::ivec2(128, 256));
  // 128 / 256 is 0.5, while the screen would have given 2.
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Level = engine::RenderQuality::Level;
using rendertest::Luma;
using rendertest::PixelAt;

class RendererScene : public rendertest::RenderFixture {
 protected:
  engine::MeshRenderer& AddSphere(const glm::vec4& color, const glm::vec3& at = glm::vec3(0.0f)) {
    engine::Node* node = scene().CreateNode("Sphere");
    node->SetLocalPosition(at);
    auto& r = node->AddComponent<engine::MeshRenderer>();
    r.mesh = engine::meshes::Sphere(1.0f, 48, 32);
    r.color = color;
    return r;
  }

  // A camera looking straight down on a light grey floor of the given side, its top at y = 0.
  engine::Camera& LookDownOnFloor(float side) {
    engine::Camera& camera = AddCamera({0.0f, 6.0f, 0.01f});
    camera.LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
    engine::Node* floor = scene().CreateNode("Floor");
    floor->SetLocalPosition({0.0f, -0.1f, 0.0f});
    auto& floorMesh = floor->AddComponent<engine::MeshRenderer>();
    floorMesh.mesh = engine::meshes::Box({side, 0.2f, side});
    floorMesh.color = {0.8f, 0.8f, 0.8f, 1.0f};
    return camera;
  }
};

// A lit sphere is shaded: its middle is brighter than its edge, it is not one flat colour,
// and its colour shows through the light.
TEST_F(RendererScene, LitSphereIsShadedAndShowsItsColour) {
  AddCamera({0.0f, 0.0f, 4.0f});
  AddSphere({0.9f, 0.2f, 0.2f, 1.0f});
  const engine::Image image = Frame();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 240);
  const glm::vec4 centre = PixelAt(image, 160, 120);
  // The sphere (radius 1 at distance 4, 50 degree view) spans about 56 pixels from the centre.
  const glm::vec4 limbLeft = PixelAt(image, 160 - 52, 120);
  const glm::vec4 limbBottom = PixelAt(image, 160, 120 - 52);
  EXPECT_GT(Luma(centre), Luma(limbBottom) + 0.05f);
  EXPECT_GT(centre.r, centre.g + 0.3f) << "red material";
  EXPECT_GT(centre.r, centre.b + 0.3f);
  EXPECT_GT(limbLeft.r, 0.1f) << "the edge is still part of the sphere";
  const glm::vec4 background = PixelAt(image, 5, 5);
  EXPECT_NEAR(background.r, 0.05f, 0.02f);
  EXPECT_NEAR(background.b, 0.08f, 0.02f);
}

TEST_F(RendererScene, MaterialColourAndEmissionShow) {
  AddCamera({0.0f, 0.0f, 6.0f});
  AddSphere({0.1f, 0.8f, 0.2f, 1.0f}, {-1.5f, 0.0f, 0.0f});
  auto& glowing = AddSphere({0.0f, 0.0f, 0.0f, 1.0f}, {1.5f, 0.0f, 0.0f});
  glowing.emission = {0.0f, 0.3f, 1.0f};
  const engine::Image image = Frame();
  const engine::Camera* camera = engine::Camera::Main();
  const glm::vec3 green = camera->WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
  const glm::vec3 blue = camera->WorldToScreenPoint({1.5f, 0.0f, 0.0f});
  const glm::vec4 g = PixelAt(image, static_cast<int>(green.x), static_cast<int>(green.y));
  const glm::vec4 b = PixelAt(image, static_cast<int>(blue.x), static_cast<int>(blue.y));
  EXPECT_GT(g.g, g.r + 0.25f);
  EXPECT_GT(g.g, g.b + 0.25f);
  EXPECT_GT(b.b, 0.8f) << "emission lights a black material";
  EXPECT_LT(b.r, 0.3f);
}

// A ball above a floor shades the floor where its shadow falls; without shadows it does not.
TEST_F(RendererScene, MeshesCastSoftShadowsOnWhatIsBelow) {
  engine::Camera& camera = LookDownOnFloor(8.0f);
  auto& ball = AddSphere({0.2f, 0.2f, 0.9f, 1.0f}, {0.0f, 1.0f, 0.0f});
  ball.node().SetLocalScale(glm::vec3(0.4f));
  // Light from the upper left at 45 degrees: the shadow of the ball (radius 0.4, 1 above the
  // floor) lies one unit to its right, clear of the ball seen from above.
  renderer().lighting().shadowDirection = {-1.0f, 1.0f, 0.0f};
  const glm::vec3 edge = camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f});
  const glm::vec3 far = camera.WorldToScreenPoint({-2.5f, 0.0f, 2.5f});
  engine::Image image = Frame();
  const float shaded = Luma(PixelAt(image, static_cast<int>(edge.x), static_cast<int>(edge.y)));
  const float open = Luma(PixelAt(image, static_cast<int>(far.x), static_cast<int>(far.y)));
  EXPECT_LT(shaded, open - 0.15f);
  renderer().lighting().shadowStrength = 0.0f;
  image = Frame();
  const float unshaded = Luma(PixelAt(image, static_cast<int>(edge.x), static_cast<int>(edge.y)));
  EXPECT_NEAR(unshaded, Luma(PixelAt(image, static_cast<int>(far.x), static_cast<int>(far.y))), 0.08f);
}

// The shadow of a box's straight edge fades over a few pixels, evenly (no flat step inside the
// fade, which filter taps too far apart would leave), at both quality settings: nine filtered
// taps at the high one, four at the low one. Both settings shade as deeply.
TEST_F(RendererScene, ShadowEdgesFadeEvenlyAtEitherQuality) {
  engine::Camera& camera = LookDownOnFloor(16.0f);
  engine::Node* slab = scene().CreateNode("Slab");
  slab->SetLocalPosition({-1.5f, 1.0f, 0.0f});
  auto& slabMesh = slab->AddComponent<engine::MeshRenderer>();
  slabMesh.mesh = engine::meshes::Box({1.0f, 0.1f, 2.0f});
  slabMesh.color = {0.2f, 0.2f, 0.9f, 1.0f};
  // Light from the upper left at 45 degrees: the slab's shadow lies 1.1 to its right, from
  // x = -0.9 to 0.1, beside the slab seen from above.
  renderer().lighting().shadowDirection = {-1.0f, 1.0f, 0.0f};
  const glm::vec3 inside = camera.WorldToScreenPoint({-0.3f, 0.0f, 0.0f});
  const glm::vec3 outside = camera.WorldToScreenPoint({0.5f, 0.0f, 0.0f});
  struct Edge {
    float shaded, open;
    std::vector<float> fade;  // the pixels between, left to right
  };
  auto edge = [&](Level level) {
    renderer().SetQuality(level);
    const engine::Image image = Frame();
    const int y = static_cast<int>(inside.y);
    Edge e{
        Luma(PixelAt(image, static_cast<int>(inside.x), y)), Luma(PixelAt(image, static_cast<int>(outside.x), y)), {}};
    for (int x = static_cast<int>(inside.x); x <= static_cast<int>(outside.x); ++x) {
      const float l = Luma(PixelAt(image, x, y));
      if (l > e.shaded + 0.02f && l < e.open - 0.02f) e.fade.push_back(l);
    }
    return e;
  };
  const Edge high = edge(Level::High);
  const Edge low = edge(Level::Low);
  for (const Edge& e : {high, low}) {
    EXPECT_LT(e.shaded, e.open - 0.15f);
    EXPECT_GE(e.fade.size(), 2u) << "a soft edge, not a step";
    EXPECT_LE(e.fade.size(), 12u) << "an edge, not a blur";
    for (size_t i = 1; i < e.fade.size(); ++i) EXPECT_GT(e.fade[i], e.fade[i - 1] + 0.008f) << "pixel " << i;
  }
  EXPECT_NEAR(low.shaded, high.shaded, 0.04f);
  EXPECT_NEAR(low.open, high.open, 0.02f);
}

// At the low setting a small caster throws its shadow with its mesh two low-detail steps down, a
// large one with one step (coarser facets would let light through a large shadow), and the high
// setting with the full mesh. The probe's second step is a wide box, so the floor shows which
// shape cast: a point beside the ball's shadow but inside the box's.
TEST_F(RendererScene, ShadowCastersGetTheirDetailBySize) {
  engine::Camera& camera = LookDownOnFloor(16.0f);
  auto probe = engine::meshes::Sphere(0.2f, 32, 16);
  auto step = engine::meshes::Sphere(0.2f, 32, 16);
  step->lowDetail = engine::meshes::Box({1.2f, 1.2f, 1.2f});
  probe->lowDetail = step;
  // Light from the upper left at 45 degrees: the shadow lies 1.0 to the right of the caster.
  renderer().lighting().shadowDirection = {-1.0f, 1.0f, 0.0f};
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "on its own");
    engine::Node* node = scene().CreateNode("Probe");
    node->SetLocalPosition({-1.5f, 1.0f, 0.0f});
    auto& caster = node->AddComponent<engine::MeshRenderer>();
    caster.mesh = probe;
    caster.color = {0.2f, 0.2f, 0.9f, 1.0f};
    if (batched) node->AddComponent<engine::MeshBatch>();
    // Whether the floor is shaded `side` units beside the middle of the shadow.
    auto boxShadow = [&](float side) {
      Frame();  // the map is fitted once before the casters' detail is chosen by its texels
      const engine::Image image = Frame();
      const glm::vec3 beside = camera.WorldToScreenPoint({-0.5f, 0.0f, side});
      const glm::vec3 open = camera.WorldToScreenPoint({-0.5f, 0.0f, -2.4f});
      return Luma(PixelAt(image, static_cast<int>(beside.x), static_cast<int>(beside.y))) <
             Luma(PixelAt(image, static_cast<int>(open.x), static_cast<int>(open.y))) - 0.1f;
    };
    renderer().SetQuality(Level::Low);
    EXPECT_TRUE(boxShadow(0.4f)) << "a small caster: two steps down";
    renderer().SetQuality(Level::High);
    EXPECT_FALSE(boxShadow(0.4f)) << "the high setting: the full mesh";
    renderer().SetQuality(Level::Low);
    node->SetLocalScale(glm::vec3(3.0f));
    EXPECT_FALSE(boxShadow(1.2f)) << "a large caster: one step down";
    node->SetActive(false);
  }
}

TEST_F(RendererScene, DisabledCameraDrawsNothing) {
  engine::Camera& camera = AddCamera({0.0f, 0.0f, 4.0f});
  camera.backgroundColor = {1.0f, 1.0f, 0.0f, 1.0f};
  AddSphere({1.0f, 1.0f, 1.0f, 1.0f});
  EXPECT_GT(PixelAt(Frame(), 5, 5).r, 0.9f);
  camera.SetEnabled(false);
  const engine::Image image = Frame();
  EXPECT_EQ(rendertest::CountNear(image, {0, 0, 320, 240}, {0.0f, 0.0f, 0.0f, 1.0f}, 0.01f), 320 * 240);
}

// Cameras draw by depth; a later camera that clears only depth draws over the first one.
TEST_F(RendererScene, CamerasDrawInOrderOfDepth) {
  engine::Camera& top = AddCamera({0.0f, 0.0f, 4.0f}, 1.0f);
  top.clear = engine::Camera::Clear::DepthOnly;
  engine::Camera& bottom = AddCamera({0.0f, 0.0f, 4.0f}, 0.0f);
  bottom.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  top.cullingMask = 1u << 3;  // only layer 3
  auto& sphere = AddSphere({1.0f, 1.0f, 1.0f, 1.0f});
  sphere.node().SetLayer(3);
  bottom.cullingMask = 0;  // draws only its background
  const engine::Image image = Frame();
  EXPECT_GT(PixelAt(image, 5, 5).b, 0.9f) << "the first camera's background stays";
  EXPECT_GT(Luma(PixelAt(image, 160, 120)), 0.5f) << "the second camera's sphere is on top";
}

// The 3D under the opaque overlay's rectangles is not drawn (the overlay would hide it): with no
// overlay pass drawing there, the camera's background shows inside the rectangle and the sphere
// everywhere else, for every screen camera; a camera drawing into a texture is not masked.
TEST_F(RendererScene, OpaqueOverlayRectanglesAreNotShaded) {
  engine::Camera& camera = AddCamera({0.0f, 0.0f, 2.5f});
  camera.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  AddSphere({1.0f, 1.0f, 1.0f, 1.0f});
  const glm::vec4 lit = PixelAt(Frame(), 160, 120);
  ASSERT_GT(Luma(lit), 0.5f);
  // Half a pixel in from (140, 100) to (180, 140): only whole pixels inside are spared.
  renderer().SetOpaqueOverlay([](std::vector<glm::vec4>& rects) { rects.push_back({139.5f, 99.5f, 41.0f, 41.0f}); });
  engine::Image image = Frame();
  const glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
  EXPECT_EQ(rendertest::CountNear(image, {140, 100, 40, 40}, blue, 0.01f), 40 * 40);
  EXPECT_EQ(rendertest::CountNear(image, {139, 99, 1, 42}, blue, 0.01f), 0) << "the partly covered column is drawn";
  EXPECT_GT(Luma(PixelAt(image, 185, 120)), 0.5f) << "the sphere beside the rectangle";
  // A second screen camera that clears depth is masked as well.
  engine::Camera& over = AddCamera({0.0f, 0.0f, 2.5f}, 1.0f);
  over.clear = engine::Camera::Clear::DepthOnly;
  image = Frame();
  EXPECT_EQ(rendertest::CountNear(image, {140, 100, 40, 40}, blue, 0.01f), 40 * 40);
  renderer().SetOpaqueOverlay(nullptr);
  EXPECT_GT(Luma(PixelAt(Frame(), 160, 120)), 0.5f);
}

TEST_F(RendererScene, RenderTextureReceivesACameraImage) {
  auto target = std::make_shared<engine::RenderTexture>(64, 32);
  engine::Camera& offscreen = AddCamera({0.0f, 0.0f, 3.0f});
  offscreen.targetTexture = target;
  offscreen.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
  engine::Camera& screen = AddCamera({0.0f, 0.0f, 4.0f}, 1.0f);
  screen.cullingMask = 0;
  AddSphere({1.0f, 0.0f, 0.0f, 1.0f});
  // The UI shows the texture in a quad on screen.
  renderer().AddOverlayPass([&](engine::Canvas2D& canvas) {
    canvas.DrawTexture(*target->texture(), {200.0f, 20.0f, 64.0f, 32.0f}, glm::vec4(1.0f));
  });
  const engine::Image frame = Frame();
  const engine::Image pixels = renderer().ReadPixels(*target);
  ASSERT_EQ(pixels.width, 64);
  ASSERT_EQ(pixels.height, 32);
  EXPECT_GT(PixelAt(pixels, 1, 1).g, 0.9f) << "background of the texture camera";
  EXPECT_GT(PixelAt(pixels, 32, 16).r, 0.5f) << "the sphere in the middle";
  EXPECT_LT(PixelAt(pixels, 32, 16).g, 0.3f);
  EXPECT_GT(PixelAt(frame, 201, 21).g, 0.9f) << "the texture on screen";
  EXPECT_GT(PixelAt(frame, 232, 36).r, 0.5f);
  EXPECT_LT(PixelAt(frame, 100, 100).g, 0.2f) << "the screen camera drew only its background";
}

// Tools draw icons with a canvas into a render texture and read them back.
TEST_F(RendererScene, CanvasDrawsIntoARenderTexture) {
  engine::RenderTexture icon(40, 20);
  renderer().DrawToTexture(icon, [](engine::Canvas2D& canvas) {
    engine::SpriteDraw style;
    style.color = {1.0f, 0.5f, 0.0f, 1.0f};
    canvas.DrawSprite(nullptr, {0, 0, 20, 20}, style);  // the left half
  });
  const engine::Image pixels = renderer().ReadPixels(icon);
  ASSERT_EQ(pixels.width, 40);
  EXPECT_EQ(rendertest::CountNear(pixels, {0, 0, 20, 20}, {1.0f, 0.5f, 0.0f, 1.0f}, 0.02f), 400);
  EXPECT_EQ(PixelAt(pixels, 30, 10), glm::vec4(0.0f)) << "the rest stays clear";
  // Inside an overlay pass it is refused, and the frame still draws.
  renderer().AddOverlayPass([&](engine::Canvas2D&) { renderer().DrawToTexture(icon, [](engine::Canvas2D&) {}); });
  Frames(1);
  EXPECT_TRUE(Logged("DrawToTexture inside an overlay pass"));
  EXPECT_EQ(PixelAt(renderer().ReadPixels(icon), 5, 5).r, 1.0f);
}

TEST_F(RendererScene, UnchangedDataIsUploadedOnce) {
  AddCamera({0.0f, 0.0f, 4.0f});
  AddSphere({1.0f, 1.0f, 1.0f, 1.0f});
  engine::Image pixels;
  pixels.width = pixels.height = 4;
  pixels.rgba.assign(64, 200);
  auto sprite = engine::Sprite::FromImage(pixels, "grey");
  renderer().AddOverlayPass([&](engine::Canvas2D& canvas) {
    canvas.DrawSprite(sprite.get(), {10.0f, 10.0f, 40.0f, 40.0f}, {});
    canvas.DrawSprite(sprite.get(), {60.0f, 10.0f, 40.0f, 40.0f}, {});
  });
  Frames(1);
  const engine::RenderStats first = renderer().stats();
  Frames(30);
  EXPECT_EQ(renderer().stats().textureUploads, first.textureUploads);
  EXPECT_EQ(renderer().stats().meshUploads, first.meshUploads);
  EXPECT_EQ(renderer().stats().frames, first.frames + 30);
  // A changed image goes up again, once.
  sprite->texture->image.rgba[0] = 10;
  ++sprite->texture->version;
  Frames(5);
  EXPECT_EQ(renderer().stats().textureUploads, first.textureUploads + 1);
}

// World sprites blend over the meshes behind them, by sorting order.
TEST_F(RendererScene, SpritesBlendBySortingOrder) {
  AddCamera({0.0f, 0.0f, 4.0f});
  auto quad = [&](const glm::vec4& color, int order, float z) -> engine::SpriteRenderer& {
    engine::Node* node = scene().CreateNode("Quad");
    node->SetLocalPosition({0.0f, 0.0f, z});
    auto& s = node->AddComponent<engine::SpriteRenderer>();
    s.color = color;
    s.sortingOrder = order;
    return s;
  };
  quad({1.0f, 0.0f, 0.0f, 1.0f}, 2, -0.5f);  // farther, but drawn last
  quad({0.0f, 0.0f, 1.0f, 1.0f}, 1, 0.5f);
  const engine::Image image = Frame();
  const glm::vec4 c = PixelAt(image, 160, 120);
  EXPECT_GT(c.r, 0.9f) << "the higher sorting order draws over the nearer quad";
  EXPECT_LT(c.b, 0.1f);
  auto& glass = quad({1.0f, 1.0f, 1.0f, 0.5f}, 5, 1.0f);
  const glm::vec4 mixed = PixelAt(Frame(), 160, 120);
  EXPECT_NEAR(mixed.r, 1.0f, 0.05f);
  EXPECT_NEAR(mixed.g, 0.5f, 0.05f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.05f);
  engine::tweens::SpriteFade(glass, 0.0f, 0.1f);
  Frames(10);
  EXPECT_LT(PixelAt(Frame(), 160, 120).g, 0.05f) << "faded out";
}

}  // namespace

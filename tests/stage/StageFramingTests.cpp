// The stage as the real scene frames it at every window shape players use, on both sides, with
// a full band: every figure on screen inside the band between the top controls and the pad,
// large enough to see, and hidden by no prop of the set (an end cell's bush, a tomb, a candle).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayMode.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiRect.h"
#include "scene/MainSceneFixture.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"
#include "stage/StageLayout.h"

namespace {

struct Shape {
  int width, height;
};

// A screen rectangle in pixels (y up) and the nearest and farthest depth of what it bounds.
struct Box {
  glm::vec2 low{1e9f}, high{-1e9f};
  float nearest = 1e9f, farthest = -1e9f;
  float Area() const { return std::max(0.0f, high.x - low.x) * std::max(0.0f, high.y - low.y); }
  float Overlap(const Box& o) const {
    const glm::vec2 a = glm::max(low, o.low), b = glm::min(high, o.high);
    return std::max(0.0f, b.x - a.x) * std::max(0.0f, b.y - a.y);
  }
};

// What the meshes under `node` cover on screen, and their extent along x in the world.
Box Projected(const engine::Node& node, const engine::Camera& camera, float* worldWidth = nullptr) {
  Box box;
  float minX = 1e9f, maxX = -1e9f;
  for (const engine::MeshRenderer* renderer : node.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->mesh || !renderer->enabled()) continue;
    const glm::mat4 world = renderer->node().WorldMatrix();
    for (const glm::vec3& p : renderer->mesh->positions) {
      const glm::vec3 w = glm::vec3(world * glm::vec4(p, 1.0f));
      const glm::vec3 s = camera.WorldToScreenPoint(w);
      box.low = glm::min(box.low, glm::vec2(s));
      box.high = glm::max(box.high, glm::vec2(s));
      box.nearest = std::min(box.nearest, s.z);
      box.farthest = std::max(box.farthest, s.z);
      minX = std::min(minX, w.x);
      maxX = std::max(maxX, w.x);
    }
  }
  if (worldWidth) *worldWidth = maxX - minX;
  return box;
}

class StageFramingTest : public scenetest::MainSceneFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The band between the pad's top and the top controls' bottom, in pixels (y up).
  glm::vec2 Band() {
    const glm::vec4 pad = Node("Pad")->GetComponent<engine::UiRect>()->WorldRect();
    const glm::vec4 top = Node("TopBar")->GetComponent<engine::UiRect>()->WorldRect();
    return {pad.y + pad.w, top.y};
  }

  // Checks every figure on the stage of the side shown; returns their mean height in pixels.
  float CheckStage(const std::string& side) {
    const Shape shape = GetParam();
    engine::Camera* camera = engine::Camera::Main();
    GameplayLocation* location = Map::Instance()->CurrentLocation();
    if (!camera || !location) {
      ADD_FAILURE() << "no stage";
      return 0.0f;
    }
    const auto layout = StageLayout::Load(location->Mode());
    const glm::vec2 band = Band();
    engine::Node* props = location->node().Find("Props");
    float heights = 0.0f;
    int figures = 0;
    for (CharacterCell* cell : location->Cells()) {
      if (!cell->CurrentCharacter()) continue;
      const std::string name = side + " " + cell->node().name();
      const Box figure = Projected(cell->CurrentCharacter()->node(), *camera);
      EXPECT_GE(figure.low.x, 0.0f) << name << " is off the left edge";
      EXPECT_LE(figure.high.x, static_cast<float>(shape.width)) << name << " is off the right edge";
      EXPECT_GE(figure.low.y, band.x - 1.0f) << name << " stands under the pad";
      EXPECT_LE(figure.high.y, band.y + 1.0f) << name << " reaches under the top controls";
      heights += figure.high.y - figure.low.y;
      ++figures;
      // A prop of the set (not the wall, the floor's trim or the arch spanning the stage) in
      // front of the figure, or close behind it, must not lie over it.
      for (size_t k = 0; props && k < props->childCount(); ++k) {
        const engine::Node* prop = props->child(k);
        float width = 0.0f;
        const Box drawn = Projected(*prop, *camera, &width);
        if (width > 4.0f * layout->cellSpacing || drawn.nearest > figure.farthest + 2.0f) continue;
        EXPECT_LE(drawn.Overlap(figure), 0.1f * figure.Area()) << name << " is hidden by " << prop->name();
      }
    }
    EXPECT_EQ(figures, 8) << side;
    return figures ? heights / static_cast<float>(figures) : 0.0f;
  }
};

TEST_P(StageFramingTest, EveryFigureIsOnScreenInTheBandLargeAndClearOfTheProps) {
  const Shape shape = GetParam();
  Build(true, shape.width, shape.height);
  Enter("Music");
  const char* kinds[] = {"Orange", "Sky", "Yellow", "Black", "White", "Brown", "Gray", "Lime"};
  for (int i = 0; i < 8; ++i) Drag(Point(std::string("Pad/") + kinds[i]), Point("Cell" + std::to_string(i)), 10);
  Seconds(1.0);
  const float shorter = static_cast<float>(std::min(shape.width, shape.height));
  const float cute = CheckStage("cute");
  Tap("ModeSwitch");
  Seconds(1.0);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  const float scary = CheckStage("scary");
  // About 80 px in a 1280x720 window, and 45 px in a 720x1280 one, was too small to enjoy.
  EXPECT_GE(cute, 0.13f * shorter) << "the figures' mean height, cute side";
  EXPECT_GE(scary, 0.13f * shorter) << "the figures' mean height, scary side";
  std::ostringstream seen;
  seen << shape.width << "x" << shape.height << ": figures " << cute << " and " << scary << " px tall";
  std::printf("%s\n", seen.str().c_str());
}

INSTANTIATE_TEST_SUITE_P(Windows, StageFramingTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2340, 1080}, Shape{1080, 1080},
                                           Shape{720, 1280}, Shape{1080, 2340}),
                         [](const ::testing::TestParamInfo<Shape>& window) {
                           return std::to_string(window.param.width) + "x" + std::to_string(window.param.height);
                         });

// Turning the phone re-arranges the stage: the cells go into rows and back, and the camera
// frames the one row again (a fit kept from the portrait window would not).
class StageTurnTest : public scenetest::MainSceneFixture {};

TEST_F(StageTurnTest, TurningTheWindowRearrangesTheCells) {
  Build(true, 1280, 720);
  Enter("Music");
  for (int i = 0; i < 8; ++i) Drag(Point("Pad/Orange"), Point("Cell" + std::to_string(i)), 10);
  Seconds(0.5);
  ASSERT_EQ(Node("Cell7")->localPosition().z, 0.0f) << "one row at 16:9";
  rt().screen().SetSize(720, 1280);
  Frames(3);
  EXPECT_GT(Node("Cell7")->localPosition().z, 0.5f) << "the last cell in the front row in portrait";
  EXPECT_LT(Node("Cell0")->localPosition().z, -0.5f) << "the first in the back row";
  rt().screen().SetSize(1280, 720);
  Frames(3);
  EXPECT_EQ(Node("Cell7")->localPosition().z, 0.0f) << "one row again";
  const glm::vec3 ends = engine::Camera::Main()->WorldToScreenPoint(Node("Cell7")->worldPosition());
  EXPECT_GT(ends.x, 1280.0f * 0.8f) << "the camera framed the row again, not the rows";
  EXPECT_LT(ends.x, 1280.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/Node.h"
#include "sorting/BoardCamera.h"
#include "support/HeadlessFixture.h"

namespace {

using Scripts::Game::Sorting::BoardCamera;

class BoardCameraTest : public testkit::HeadlessFixture {};

// Whatever the window's shape and the level's size, the containers (their points and a margin)
// show whole in the part of the screen the interface leaves free, centred there; the strips are
// in canvas units and may differ with the shape.
TEST_F(BoardCameraTest, TheBoardShowsWholeAndCentredInTheFreePartOfEveryWindow) {
  auto& camera = scene().CreateNode("Board")->AddComponent<BoardCamera>();
  camera.distance = 130.0f;
  camera.minFieldOfView = 18.0f;
  camera.margin = {6.5f, 17.5f};
  camera.keepClear = [](glm::vec2 canvas) {
    return canvas.y > canvas.x ? BoardCamera::Strips{0.0f, 380.0f, 144.0f}
                               : BoardCamera::Strips{256.0f, 137.0f, 108.0f};
  };
  const struct {
    glm::vec2 min, max;
  } boards[] = {{{-16, 0}, {16, 0}}, {{-32, 0}, {32, 0}}, {{-32, -19}, {32, 19}}, {{-8, 0}, {8, 0}}};
  const glm::vec2 canvases[] = {{1560, 720}, {1280, 720}, {960, 720}, {720, 720}, {720, 960}, {720, 1280}, {720, 1560}};
  for (const auto& board : boards) {
    camera.Fit(board.min, board.max);
    for (glm::vec2 canvas : canvases) {
      SCOPED_TRACE(testing::Message() << board.max.x << "x" << board.max.y << " at " << canvas.x << "x" << canvas.y);
      const BoardCamera::Strips strips = camera.keepClear(canvas);
      const BoardCamera::Framing framing = camera.FrameFor(canvas);
      const float height = 2.0f * 130.0f * std::tan(glm::radians(framing.fieldOfView) * 0.5f);
      const float unit = height / canvas.y;  // world units per canvas unit
      const float width = canvas.x * unit;
      // The free part, in world units on the board's plane.
      const glm::vec2 freeMin(framing.lookAt.x - width * 0.5f + strips.left * unit,
                              framing.lookAt.y - height * 0.5f + strips.bottom * unit);
      const glm::vec2 freeMax(framing.lookAt.x + width * 0.5f, framing.lookAt.y + height * 0.5f - strips.top * unit);
      const glm::vec2 lo = board.min - camera.margin, hi = board.max + camera.margin;
      EXPECT_GE(lo.x, freeMin.x - 1e-3f);
      EXPECT_GE(lo.y, freeMin.y - 1e-3f);
      EXPECT_LE(hi.x, freeMax.x + 1e-3f);
      EXPECT_LE(hi.y, freeMax.y + 1e-3f);
      EXPECT_NEAR((lo.x + hi.x) * 0.5f, (freeMin.x + freeMax.x) * 0.5f, 1e-3f);
      EXPECT_NEAR((lo.y + hi.y) * 0.5f, (freeMin.y + freeMax.y) * 0.5f, 1e-3f);
      // Never closer than the closest view, which holds on the window's shorter side.
      const float closest = 2.0f * 130.0f * std::tan(glm::radians(9.0f));
      EXPECT_GE(std::min(width, height), closest - 1e-3f);
      EXPECT_NEAR(camera.ScaleFor(board.min, board.max, canvas), 1.0f / unit, 1e-3f);
    }
  }
  // A small level is shown larger than a big one.
  camera.Fit({-16, 0}, {16, 0});
  const float small = camera.FrameFor({1280, 720}).fieldOfView;
  camera.Fit({-32, -19}, {32, 19});
  EXPECT_LT(small, camera.FrameFor({1280, 720}).fieldOfView);
}

// A portrait window's closest view is as wide as a landscape one's is tall: two containers do
// not swell to fill a tall screen.
TEST_F(BoardCameraTest, TheClosestViewHoldsOnTheShorterSide) {
  auto& camera = scene().CreateNode("Board")->AddComponent<BoardCamera>();
  camera.margin = {6.5f, 17.5f};
  const float landscape = camera.ScaleFor({-8, 0}, {8, 0}, {1280, 720});
  EXPECT_NEAR(camera.ScaleFor({-8, 0}, {8, 0}, {720, 1280}), landscape, 1e-3f);
  EXPECT_NEAR(camera.ScaleFor({-8, 0}, {8, 0}, {720, 720}), landscape, 1e-3f);
}

}  // namespace

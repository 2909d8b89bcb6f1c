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
// show whole in the part of the screen the interface leaves free, centred there.
TEST_F(BoardCameraTest, TheBoardShowsWholeAndCentredInTheFreePartOfEveryWindow) {
  auto& camera = scene().CreateNode("Board")->AddComponent<BoardCamera>();
  camera.distance = 130.0f;
  camera.minFieldOfView = 18.0f;
  camera.margin = {6.5f, 17.5f};
  camera.reservedLeft = 0.36f;
  camera.reservedTop = 0.19f;
  camera.reservedBottom = 0.15f;
  const struct {
    glm::vec2 min, max;
  } boards[] = {{{-16, 0}, {16, 0}}, {{-32, 0}, {32, 0}}, {{-32, -19}, {32, 19}}, {{-8, 0}, {8, 0}}};
  for (const auto& board : boards) {
    camera.Fit(board.min, board.max);
    for (float aspect : {2340.0f / 1080.0f, 16.0f / 9.0f, 4.0f / 3.0f, 1.0f, 0.75f}) {
      SCOPED_TRACE(testing::Message() << board.max.x << "x" << board.max.y << " at " << aspect);
      const BoardCamera::Framing framing = camera.FrameFor(aspect);
      const float height = 2.0f * 130.0f * std::tan(glm::radians(framing.fieldOfView) * 0.5f);
      const float width = height * aspect;
      // The free part, in world units on the board's plane.
      const glm::vec2 freeMin(framing.lookAt.x - width * 0.5f + camera.reservedLeft * height,
                              framing.lookAt.y - height * 0.5f + camera.reservedBottom * height);
      const glm::vec2 freeMax(framing.lookAt.x + width * 0.5f,
                              framing.lookAt.y + height * 0.5f - camera.reservedTop * height);
      const glm::vec2 lo = board.min - camera.margin, hi = board.max + camera.margin;
      EXPECT_GE(lo.x, freeMin.x - 1e-3f);
      EXPECT_GE(lo.y, freeMin.y - 1e-3f);
      EXPECT_LE(hi.x, freeMax.x + 1e-3f);
      EXPECT_LE(hi.y, freeMax.y + 1e-3f);
      EXPECT_NEAR((lo.x + hi.x) * 0.5f, (freeMin.x + freeMax.x) * 0.5f, 1e-3f);
      EXPECT_NEAR((lo.y + hi.y) * 0.5f, (freeMin.y + freeMax.y) * 0.5f, 1e-3f);
      EXPECT_GE(framing.fieldOfView, 18.0f - 1e-3f);
    }
  }
  // A small level is shown larger than a big one.
  camera.Fit({-16, 0}, {16, 0});
  const float small = camera.FrameFor(16.0f / 9.0f).fieldOfView;
  camera.Fit({-32, -19}, {32, 19});
  EXPECT_LT(small, camera.FrameFor(16.0f / 9.0f).fieldOfView);
}

}  // namespace

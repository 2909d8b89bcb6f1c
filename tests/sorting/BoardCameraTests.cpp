#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/Node.h"
#include "sorting/BoardCamera.h"
#include "support/HeadlessFixture.h"

namespace {

using Scripts::Game::Sorting::BoardCamera;

class BoardCameraTest : public testkit::HeadlessFixture {};

// On every window shape the whole board shows right of the interface's strip, centred there,
// and a window wide enough keeps the designed field of view.
TEST_F(BoardCameraTest, TheBoardShowsWholeBesideTheLeftStripAtEveryWindowShape) {
  auto& camera = scene().CreateNode("Board")->AddComponent<BoardCamera>();
  camera.position = {0.0f, 0.0f, 130.0f};
  camera.fieldOfView = 40.0f;
  camera.boardHalfWidth = 40.0f;
  camera.reservedLeft = 0.36f;
  for (float aspect : {2340.0f / 1080.0f, 16.0f / 9.0f, 4.0f / 3.0f, 1.0f, 0.75f}) {
    SCOPED_TRACE(aspect);
    const BoardCamera::Framing framing = camera.FrameFor(aspect);
    const float height = 2.0f * 130.0f * std::tan(glm::radians(framing.fieldOfView) * 0.5f);
    const float width = height * aspect;
    const float stripRight = -width * 0.5f + camera.reservedLeft * height;  // in view units
    // The board, seen from the shifted camera, spans -40 - shift .. 40 - shift.
    const float left = -40.0f - framing.shiftX, right = 40.0f - framing.shiftX;
    EXPECT_GE(left, stripRight - 1e-3f);
    EXPECT_LE(right, width * 0.5f + 1e-3f);
    EXPECT_NEAR((left + right) * 0.5f, (stripRight + width * 0.5f) * 0.5f, 1e-3f) << "centred in the free part";
    EXPECT_GE(framing.fieldOfView, 40.0f - 1e-3f);
  }
  EXPECT_FLOAT_EQ(camera.FrameFor(16.0f / 9.0f).fieldOfView, 40.0f);
  EXPECT_GT(camera.FrameFor(1.0f).fieldOfView, 40.0f) << "a square window needs a wider view";
}

}  // namespace

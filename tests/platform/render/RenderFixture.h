#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "support/HeadlessFixture.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace rendertest {

// A headless runtime with a Renderer on an off-screen GL context (made once per test program).
// Tests skip, saying why, when this machine cannot make a GL context at all.
class RenderFixture : public testkit::HeadlessFixture {
 protected:
  void SetUp() override;

  engine::Renderer& renderer() { return *renderer_; }
  void SetScreen(int width, int height);
  // A camera at `position` looking at the origin, drawing on a dark background.
  engine::Camera& AddCamera(const glm::vec3& position, float depth = 0.0f);
  // Steps one frame and returns what it drew.
  engine::Image Frame();

  engine::Renderer* renderer_ = nullptr;
};

glm::vec4 PixelAt(const engine::Image& image, int x, int yFromBottom);
float Luma(const glm::vec4& c);
// Pixels inside the rectangle (x, y from the bottom, w, h) whose colour is within `tolerance` of c.
int CountNear(const engine::Image& image, const glm::ivec4& rect, const glm::vec4& c, float tolerance);

}  // namespace rendertest

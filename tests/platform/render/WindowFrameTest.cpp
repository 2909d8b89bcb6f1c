#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "support/HeadlessFixture.h"

namespace {

using Level = engine::RenderQuality::Level;

// A renderer on a real, visible window. It needs a display: CTest's render_in_window runs these
// under xvfb-run (the other render tests draw off-screen, where frames never go straight into a
// window).
class RendererWindow : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    if (engine::NoDisplayAvailable()) GTEST_SKIP() << "no display (the render_in_window test runs this under xvfb-run)";
    engine::GlWindowOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    std::string error;
    window_ = engine::GlWindow::Create(options, &error);
    ASSERT_TRUE(window_) << error;
    size_ = window_->DrawableSize();
    rt().screen().SetSize(size_.x, size_.y);
    renderer_ = &rt().AddService(std::make_unique<engine::Renderer>(window_));
    ASSERT_TRUE(renderer_->ok()) << renderer_->error();
  }

  // What the window's own back buffer holds now (before it swaps), top row first.
  engine::Image WindowPixels() const {
    engine::Image image;
    image.width = size_.x;
    image.height = size_.y;
    image.rgba.resize(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    engine::ImageFile::FlipRows(image);
    return image;
  }

  void AddBall(const glm::vec3& at, float radius, const glm::vec4& color) {
    engine::Node* node = scene().CreateNode("Ball");
    node->SetLocalPosition(at);
    node->SetLocalScale(glm::vec3(radius));
    auto& r = node->AddComponent<engine::MeshRenderer>();
    r.mesh = engine::meshes::Sphere(1.0f, 32, 16);
    r.color = color;
  }

  std::shared_ptr<engine::GlWindow> window_;
  glm::ivec2 size_{0};
  engine::Renderer* renderer_ = nullptr;
};

// Without multisampling the frame goes straight into the window, with depth: a near ball drawn
// first still hides the far one drawn over it. The pixels are those of the same frame drawn
// off-screen, which is what screenshots read.
TEST_F(RendererWindow, FramesDrawnIntoTheWindowAreTheOffScreenFrames) {
  engine::Node* cameraNode = scene().CreateNode("Camera");
  cameraNode->SetLocalPosition({0.0f, 0.0f, 5.0f});
  auto& camera = cameraNode->AddComponent<engine::Camera>();
  camera.backgroundColor = {0.05f, 0.05f, 0.08f, 1.0f};
  camera.LookAt(glm::vec3(0.0f));
  AddBall({0.0f, 0.0f, 1.0f}, 0.5f, {0.1f, 0.2f, 0.9f, 1.0f});   // near, drawn first
  AddBall({0.0f, 0.0f, -1.0f}, 1.5f, {0.9f, 0.2f, 0.1f, 1.0f});  // far, larger
  renderer_->SetQuality(Level::Low);
  renderer_->DrawFrame();
  ASSERT_TRUE(renderer_->drewIntoWindow());
  const engine::Image window = WindowPixels();
  const engine::Image offscreen = renderer_->ReadFrame();
  ASSERT_EQ(offscreen.width, window.width);
  ASSERT_EQ(offscreen.height, window.height);
  // The same picture, up to a level of rounding where the window's pixel format differs.
  int different = 0;
  int rounded = 0;
  for (size_t i = 0; i < window.rgba.size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(window.rgba[i + c] - offscreen.rgba[i + c]));
    different += most > 1 ? 1 : 0;
    rounded += most == 1 ? 1 : 0;
  }
  EXPECT_EQ(different, 0);
  EXPECT_LE(rounded, size_.x * size_.y / 1000);
  const size_t centre = (static_cast<size_t>(size_.y / 2) * static_cast<size_t>(size_.x) + size_.x / 2) * 4;
  EXPECT_GT(window.rgba[centre + 2], window.rgba[centre] + 60) << "the near blue ball hides the red one";
  const size_t side = (static_cast<size_t>(size_.y / 2) * static_cast<size_t>(size_.x) + size_.x / 2 + size_.x / 8) * 4;
  EXPECT_GT(window.rgba[side], window.rgba[side + 2] + 60) << "the far red ball shows around it";

  renderer_->SetQuality(Level::High);
  renderer_->DrawFrame();
  EXPECT_FALSE(renderer_->drewIntoWindow()) << "multisampled frames are drawn off-screen and copied";
}

}  // namespace

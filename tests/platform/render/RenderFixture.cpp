/*
 * Gives render tests real frames to look at: one hidden 320 by 240 window is shared by the whole
 * program, while each test gets its own Renderer on it. A test adds cameras and nodes, calls Frame
 * to step and read back, then samples the image with PixelAt or CountNear.
 */
#include "RenderFixture.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/GlWindow.h"
#include "platform/render/RenderLoaders.h"

namespace rendertest {

namespace {

std::shared_ptr<engine::GlWindow>& SharedWindow(std::string& why) {
  // Both statics are set on the first call, reason first because the window's initializer writes
  // to it. A failed creation is kept too, so later tests skip with the same reason.
  static std::string reason;
  static std::shared_ptr<engine::GlWindow> window = [] {
    engine::GlWindowOptions options;
    options.width = 320;
    options.height = 240;
    options.visible = false;
    options.offscreen = true;
    std::shared_ptr<engine::GlWindow> w = engine::GlWindow::Create(options, &reason);
    if (w) std::printf("GL for the render tests: %s\n", w->Describe().c_str());
    return w;
  }();
  why = reason;
  return window;
}

}  // namespace

void RenderFixture::SetUp() {
  testkit::HeadlessFixture::SetUp();
  std::string why;
  auto window = SharedWindow(why);
  // This leaves only this SetUp, with renderer_ still null, so a derived SetUp must check
  // IsSkipped before going on.
  if (!window) GTEST_SKIP() << "no GL context on this machine: " << why;
  engine::RegisterRenderLoaders();
  // The runtime owns the renderer; renderer_ only borrows it.
  renderer_ = &rt().AddService(std::make_unique<engine::Renderer>(window));
  ASSERT_TRUE(renderer_->ok()) << renderer_->error();
  SetScreen(320, 240);
}

void RenderFixture::SetScreen(int width, int height) { rt().screen().SetSize(width, height); }

engine::Camera& RenderFixture::AddCamera(const glm::vec3& position, float depth) {
  engine::Node* node = scene().CreateNode("Camera");
  node->SetLocalPosition(position);
  auto& camera = node->AddComponent<engine::Camera>();
  camera.backgroundColor = {0.05f, 0.05f, 0.08f, 1.0f};
  camera.depth = depth;
  camera.LookAt(glm::vec3(0.0f));
  return camera;
}

engine::Image RenderFixture::Frame() {
  Frames(1);
  return renderer_->ReadFrame();
}

glm::vec4 PixelAt(const engine::Image& image, int x, int yFromBottom) {
  // Rows are stored top first: at height 240, yFromBottom 0 reads row 239. Coordinates must lie
  // inside the image.
  const int row = image.height - 1 - yFromBottom;
  const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
  return glm::vec4(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]) / 255.0f;
}

float Luma(const glm::vec4& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Alpha is not compared.
int CountNear(const engine::Image& image, const glm::ivec4& rect, const glm::vec4& c, float tolerance) {
  int n = 0;
  for (int y = rect.y; y < rect.y + rect.w; ++y) {
    for (int x = rect.x; x < rect.x + rect.z; ++x) {
      const glm::vec4 p = PixelAt(image, x, y);
      if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance) ++n;
    }
  }
  return n;
}

}  // namespace rendertest

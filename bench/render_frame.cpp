// Time per frame of the renderer, off-screen: 200 UI images (9-slice sprites), 30 text labels
// and 10 lit meshes, drawn through the same Renderer the game uses. The figure includes the
// GPU's work (the frame is finished before the clock stops).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/GlWindow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace {

std::shared_ptr<engine::GlWindow> Window() {
  static std::shared_ptr<engine::GlWindow> window = [] {
    engine::GlWindowOptions options;
    options.visible = false;
    options.offscreen = true;
    std::string error;
    std::shared_ptr<engine::GlWindow> w = engine::GlWindow::Create(options, &error);
    if (!w) std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return w;
  }();
  return window;
}

std::shared_ptr<engine::Sprite> Plate() {
  engine::Image image;
  image.width = image.height = 48;
  image.rgba.assign(48 * 48 * 4, 255);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = static_cast<uint8_t>(i % 255);
  return engine::Sprite::FromImage(image, "plate", glm::vec4(12.0f));
}

struct Scene {
  int images;
  int labels;
  int meshes;
};

void DrawFrame(benchmark::State& state, Scene content) {
  auto window = Window();
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Runtime rt;
  rt.screen().SetSize(1280, 720);
  auto& renderer = rt.AddService(std::make_unique<engine::Renderer>(window));
  engine::Node* cameraNode = rt.scene().CreateNode("Camera");
  cameraNode->SetLocalPosition({0.0f, 2.0f, 9.0f});
  cameraNode->AddComponent<engine::Camera>().LookAt({0.0f, 0.0f, 0.0f});
  for (int i = 0; i < content.meshes; ++i) {
    auto& mesh = rt.scene().CreateNode("Mesh")->AddComponent<engine::MeshRenderer>();
    mesh.mesh = i % 2 ? engine::meshes::Sphere(0.6f) : engine::meshes::Capsule(0.4f, 1.4f);
    mesh.node().SetLocalPosition({static_cast<float>(i % 5) * 1.6f - 3.2f, static_cast<float>(i / 5) * 1.6f - 0.8f, 0});
    mesh.color = {0.3f + 0.07f * static_cast<float>(i), 0.6f, 0.9f, 1.0f};
  }
  auto plate = Plate();
  renderer.AddOverlayPass([&](engine::Canvas2D& canvas) {
    engine::SpriteDraw style;
    for (int i = 0; i < content.images; ++i) {
      style.color = {1.0f, 0.9f, 0.8f, 0.9f};
      canvas.DrawSprite(plate.get(),
                        {static_cast<float>(i % 20) * 62.0f + 10, static_cast<float>(i / 20) * 68.0f + 10, 56, 60},
                        style);
    }
    engine::TextDraw text;
    text.size = 22.0f;
    for (int i = 0; i < content.labels; ++i) {
      canvas.DrawText("Label " + std::to_string(i) + " plays a loop",
                      {static_cast<float>(i % 3) * 420.0f + 10, static_cast<float>(i / 3) * 70.0f + 10, 400, 60}, text);
    }
  });
  rt.StepFrames(3);  // glyphs, uploads and shaders settle
  for (auto _ : state) {
    rt.StepFrames(1);
    glFinish();
  }
  state.counters["draw_calls_per_frame"] =
      static_cast<double>(renderer.stats().drawCalls) / static_cast<double>(renderer.stats().frames);
}

void BM_FullFrame(benchmark::State& state) { DrawFrame(state, {200, 30, 10}); }
void BM_ImagesOnly(benchmark::State& state) { DrawFrame(state, {200, 0, 0}); }
void BM_LabelsOnly(benchmark::State& state) { DrawFrame(state, {0, 30, 0}); }
void BM_MeshesOnly(benchmark::State& state) { DrawFrame(state, {0, 0, 10}); }
void BM_EmptyFrame(benchmark::State& state) { DrawFrame(state, {0, 0, 0}); }

}  // namespace

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

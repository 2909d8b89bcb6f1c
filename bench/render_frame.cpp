// Time per frame of the renderer, off-screen, through the same Renderer the game uses: the real
// stage (eight characters, the stage set, the pad and the HUD) at 1280x720 and 1920x1080, and
// synthetic frames of 200 UI images (9-slice sprites), 30 text labels and 10 lit meshes. The
// figure includes the GPU's work (the frame is finished before the clock stops); the counters
// give the draw calls of one frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "StageBench.h"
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

// The game's own stage, as a player sees it with every cell filled; the game logic of each
// frame runs too (bench_stage_frame measures it alone).
void BM_StageFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "loopstage-bench-render-stage";
  engine::Runtime rt;
  engine::Options options;
  options.headless = true;
  options.fixedFps = 60;
  options.windowWidth = static_cast<int>(state.range(0));
  options.windowHeight = static_cast<int>(state.range(1));
  options.screenshot = (dataDir / "unused.png").string();  // asks for an off-screen renderer
  rt.screen().SetSize(options.windowWidth, options.windowHeight);
  auto backend = stagebench::BuildFullStage(rt, options, dataDir);
  engine::Renderer* renderer = engine::Renderer::Get();
  if (!renderer || !renderer->ok()) {
    state.SkipWithError("no GL context");
    return;
  }
  for (int i = 0; i < 3; ++i) renderer->DrawFrame();  // uploads and shaders settle
  for (auto _ : state) {
    rt.Step(1.0f / 60.0f, rt.time().realtimeSinceStartup() + 1.0 / 60.0);
    renderer->DrawFrame();
    glFinish();
  }
  state.counters["draw_calls_per_frame"] = static_cast<double>(renderer->stats().lastFrameDrawCalls);
  state.counters["msaa_samples"] = renderer->samples();
  std::filesystem::remove_all(dataDir);
}

void BM_FullFrame(benchmark::State& state) { DrawFrame(state, {200, 30, 10}); }
void BM_ImagesOnly(benchmark::State& state) { DrawFrame(state, {200, 0, 0}); }
void BM_LabelsOnly(benchmark::State& state) { DrawFrame(state, {0, 30, 0}); }
void BM_MeshesOnly(benchmark::State& state) { DrawFrame(state, {0, 0, 10}); }
void BM_EmptyFrame(benchmark::State& state) { DrawFrame(state, {0, 0, 0}); }

}  // namespace

BENCHMARK(BM_StageFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

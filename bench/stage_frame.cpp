// CPU cost of one headless frame of the game with every stage cell filled, the pad re-sorting
// every frame and a drag in progress: the frame loop, the playing loop, the pad's ray casts
// and sorting, animation and the UI event system — everything but drawing.
#include <benchmark/benchmark.h>

#include "StageBench.h"
#include "pad/SoundPad.h"

namespace {

void StageFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "loopstage-bench-stage";
  engine::Runtime rt;
  engine::Options options;
  options.headless = true;
  options.fixedFps = 60;
  auto backend = stagebench::BuildFullStage(rt, options, dataDir);

  // Hold a drag of the next free item and sweep it across the stage.
  engine::Node* dragged = rt.scene().FindNode("Pad/Yellow");  // unlocked and not on the stage
  const glm::vec2 start = stagebench::Centre(*dragged);
  rt.input().QueuePointerDown(start);
  rt.StepFrames(1);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.01f;
    const float x = 200.0f + 880.0f * (0.5f + 0.5f * std::sin(t));
    rt.input().QueuePointerMove({x, 420.0f});
    rt.Step(1.0f / 60.0f, rt.time().realtimeSinceStartup() + 1.0 / 60.0);
  }
  SoundPad* pad = rt.scene().FindNode("Pad")->GetComponent<SoundPad>();
  state.counters["dragging"] = pad->SelectedItem() ? 1 : 0;
  rt.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

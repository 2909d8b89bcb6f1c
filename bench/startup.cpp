// Process start to first frame of the real game binary: in a window (on the X display when
// there is one, else SDL's off-screen driver) and headless with --screenshot. Each iteration
// starts the game, times until its log says "Renderer: first frame drawn" and lets it quit
// after that frame. Run it under `xvfb-run -a` for the windowed figure; SDL_AUDIODRIVER picks
// the audio case (unset: the machine's default, "disk" with SDL_DISKAUDIOFILE=/dev/null: a
// working device). The window case runs in pairs with the floor (bench/floor, a bare SDL2 + GL
// window that clears and swaps): its first swap in the same minutes gives floor_ms and the
// ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FloorRun.h"

namespace {

void Startup(benchmark::State& state, bool headless) {
  const auto work = std::filesystem::temp_directory_path() / ("loopstage-bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path log = work / "game.log";
  std::vector<std::string> args = {LOOPSTAGE_GAME, "--data-dir", (work / "data").string(), "--log", log.string(),
                                   "--frames",     "1"};
  if (headless) args.insert(args.end(), {"--headless", "--screenshot", (work / "first.png").string()});
  const std::vector<std::string> env = {"MESA_SHADER_CACHE_DISABLE=true", "HOME=" + work.string(),
                                        "XDG_DATA_HOME=" + (work / "xdg").string()};
  std::vector<double> game, floor;
  for (auto _ : state) {
    const childprocess::Result r = childprocess::Run(args, env, log, "Renderer: first frame drawn");
    if (r.status != 0 || r.secondsToLine < 0) {
      state.SkipWithError("the game did not draw a frame");
      break;
    }
    state.SetIterationTime(r.secondsToLine);
    game.push_back(r.secondsToLine);
    if (headless) continue;
    const childprocess::Result f = floorrun::Run(work / "floor.log", {"--frames", "1"}, env);
    if (f.status != 0 || f.secondsToLine < 0) {
      state.SkipWithError("the floor did not draw a frame");
      break;
    }
    floor.push_back(f.secondsToLine);
  }
  if (!floor.empty()) {
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    state.counters["game_ms"] = median(game) * 1000.0;
    state.counters["floor_ms"] = median(floor) * 1000.0;
    state.counters["ratio"] = median(game) / median(floor);
    state.counters["load"] = floorrun::LoadAverage();
  }
  std::filesystem::remove_all(work);
}

void BM_StartupWindow(benchmark::State& state) { Startup(state, false); }
void BM_StartupHeadlessScreenshot(benchmark::State& state) { Startup(state, true); }

}  // namespace

BENCHMARK(BM_StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_StartupHeadlessScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK_MAIN();

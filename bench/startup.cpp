// Process start to first frame of the real game binary: in a window (on the X display when
// there is one, else SDL's off-screen driver) and headless with --screenshot. Each iteration
// starts the game, times until its log says "Renderer: first frame drawn" and lets it quit
// after that frame. Run it under `xvfb-run -a` for the windowed figure; SDL_AUDIODRIVER picks
// the audio case (unset: the machine's default, "disk" with SDL_DISKAUDIOFILE=/dev/null: a
// working device).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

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
  for (auto _ : state) {
    const childprocess::Result r = childprocess::Run(args, env, log, "Renderer: first frame drawn");
    if (r.status != 0 || r.secondsToLine < 0) {
      state.SkipWithError("the game did not draw a frame");
      break;
    }
    state.SetIterationTime(r.secondsToLine);
  }
  std::filesystem::remove_all(work);
}

void BM_StartupWindow(benchmark::State& state) { Startup(state, false); }
void BM_StartupHeadlessScreenshot(benchmark::State& state) { Startup(state, true); }

}  // namespace

BENCHMARK(BM_StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_StartupHeadlessScreenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK_MAIN();

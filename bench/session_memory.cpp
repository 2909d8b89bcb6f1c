// Peak resident memory of the real game binary over a full scripted session with drawing: the
// menu, Music, all eight cells filled, a few bars, the flip to the scary side and back, the
// settings window. Run it under `xvfb-run -a` (without a display the window goes off-screen).
// The figure is reported as the counter peak_MiB; the time is the session's length. The window
// case runs the floor (bench/floor: a bare SDL2 + GL window drawing lit triangles for two
// seconds) after each session: floor_MiB is its peak and ratio the game's to it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FloorRun.h"
#include "StageScripts.h"

namespace {

const std::string kSession = std::string(stagescripts::kOpenMusicStage) + stagescripts::kFillEightCells +
                             R"(wait 5
tap @ModeSwitch
wait 6
tap @ModeSwitch
wait 3
tap @SettingsButton
wait 1
tap @SettingsClose
wait 1
quit
)";

void BM_SessionPeakMemory(benchmark::State& state, bool headless) {
  const auto work = std::filesystem::temp_directory_path() / ("loopstage-bench-memory-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path script = work / "session.script";
  std::ofstream(script) << kSession;
  std::vector<std::string> args = {
      LOOPSTAGE_GAME, "--data-dir",   (work / "data").string(), "--log", (work / "game.log").string(),
      "--script",     script.string()};
  if (headless) args.push_back("--headless");
  const std::vector<std::string> env = {"MESA_SHADER_CACHE_DISABLE=true", "HOME=" + work.string(),
                                        "XDG_DATA_HOME=" + (work / "xdg").string()};
  long peak = 0, floorPeak = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(work / "data");
    const childprocess::Result r = childprocess::Run(args, env, work / "game.log", "");
    if (r.status != 0) {
      state.SkipWithError("the session did not end cleanly");
      break;
    }
    peak = r.peakResidentKiB;
    if (headless) continue;
    const childprocess::Result f =
        floorrun::Run(work / "floor.log", {"--seconds", "2", "--triangles", "90000", "--calls", "42"}, env);
    if (f.status != 0) {
      state.SkipWithError("the floor did not end cleanly");
      break;
    }
    floorPeak = f.peakResidentKiB;
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
  if (floorPeak > 0) {
    state.counters["floor_MiB"] = static_cast<double>(floorPeak) / 1024.0;
    state.counters["ratio"] = static_cast<double>(peak) / static_cast<double>(floorPeak);
    state.counters["load"] = floorrun::LoadAverage();
  }
  std::filesystem::remove_all(work);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SessionPeakMemory, window, false)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_SessionPeakMemory, headless, true)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();

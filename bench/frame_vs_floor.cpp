// The game's frame rate in a window against the floor's, in interleaved pairs: the real game
// with all eight cells of the cute stage filled, drawing unpaced (--unpaced: no vsync and no
// pacing sleep, so each frame shows what it costs), then the floor drawing the same number of
// lit triangles in the same number of draw calls at the same size. Each repetition is one pair
// (the order alternates); the counters are the game's rate over its last 5 s, the floor's and
// their ratio, and the load average when the pair ended. Run it under
// `xvfb-run -a -s "-screen 0 1920x1080x24"`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FloorRun.h"
#include "StageScripts.h"

namespace {

const std::string kSession = std::string(stagescripts::kOpenMusicStage) + stagescripts::kFillEightCells +
                             R"(wait 7
quit
)";

void BM_FrameRateAgainstFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto work = std::filesystem::temp_directory_path() / ("loopstage-bench-frame-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path script = work / "session.script", gameLog = work / "game.log",
                              floorLog = work / "floor.log";
  std::ofstream(script) << kSession;
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::vector<std::string> game = {LOOPSTAGE_GAME,  "--data-dir",     (work / "data").string(),
                                         "--log",         gameLog.string(), "--script",
                                         script.string(), "--window",       size,
                                         "--unpaced"};
  const std::vector<std::string> env = {"HOME=" + work.string(), "XDG_DATA_HOME=" + (work / "xdg").string()};
  static int pair = 0;
  // The game's counts of the previous pair at this size, for a pair that starts with the floor.
  static std::map<int, floorrun::FrameRate> lastGame;
  floorrun::FrameRate& gameRate = lastGame[width];
  floorrun::FrameRate floorRate;
  for (auto _ : state) {
    auto runGame = [&] {
      std::filesystem::remove_all(work / "data");
      return childprocess::Run(game, env, gameLog, "").status == 0 && floorrun::ReadGameRate(gameLog, &gameRate);
    };
    auto runFloor = [&] {
      const long triangles = gameRate.triangles, calls = gameRate.calls;
      return floorrun::Run(floorLog,
                           {"--window", size, "--seconds", "5", "--triangles", std::to_string(triangles), "--calls",
                            std::to_string(calls)},
                           env)
                     .status == 0 &&
             floorrun::ReadFloorRate(floorLog, &floorRate);
    };
    // The first pair at a size starts with the game, which gives the floor its counts.
    const bool gameFirst = gameRate.triangles == 0 || pair++ % 2 == 0;
    const bool ok = gameFirst ? runGame() && runFloor() : runFloor() && runGame();
    if (!ok) {
      state.SkipWithError("the game or the floor did not report a frame rate");
      break;
    }
  }
  state.counters["game_fps"] = gameRate.fps;
  state.counters["floor_fps"] = floorRate.fps;
  state.counters["ratio"] = floorRate.fps > 0 ? gameRate.fps / floorRate.fps : 0.0;
  state.counters["lit_triangles"] = static_cast<double>(gameRate.triangles);
  state.counters["draw_calls"] = static_cast<double>(gameRate.calls);
  state.counters["load"] = floorrun::LoadAverage();
  std::filesystem::remove_all(work);
}

}  // namespace

BENCHMARK(BM_FrameRateAgainstFloor)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK_MAIN();

// The longest frames of the real game in a window while a player enters each mode from the
// menu and fills the stage: after a few seconds in the menu, Music (placing eight characters,
// then the flip to the scary side and back), Scary and Creative, each entered for the first
// time. Run it under `xvfb-run -a`. The game's own quit line gives the counters: longest_ms (the
// longest frame after the first) and over_50ms (how many frames were longer than 50 ms).
// "cold" runs without Mesa's shader cache, as a first launch does (llvmpipe then compiles the
// stage's shader variants in the frame that first draws them); "warm" keeps the cache of three runs
// made before the measured ones (Mesa 22.3 still compiles some of llvmpipe's variants on the
// second launch), as later launches have it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "StageScripts.h"

namespace {

const std::string kSession = std::string(R"(wait 3
tap @Menu/Music
frames 30
tap @TutorialClose
frames 30
)") + stagescripts::kFillEightCells +
                             R"(wait 2
tap @ModeSwitch
wait 2
tap @ModeSwitch
wait 2
tap @HomeButton
frames 30
tap @Menu/Scary
wait 2
tap @HomeButton
frames 30
tap @Menu/Creative
wait 2
quit
)";

// "App: 3 frames over 50 ms, the longest 72 ms"
bool ReadSummary(const std::filesystem::path& log, double* longest, double* over) {
  std::ifstream in(log);
  const std::regex summary(R"(App: (\d+) frames over 50 ms, the longest (\d+) ms)");
  std::string line;
  std::smatch m;
  bool found = false;
  while (std::getline(in, line)) {
    if (!std::regex_search(line, m, summary)) continue;
    *over = std::stod(m[1]);
    *longest = std::stod(m[2]);
    found = true;
  }
  return found;
}

void BM_ModeEntryLongestFrame(benchmark::State& state, bool warmShaderCache) {
  const auto work = std::filesystem::temp_directory_path() / ("loopstage-bench-entry-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path script = work / "session.script";
  std::ofstream(script) << kSession;
  const std::vector<std::string> args = {
      LOOPSTAGE_GAME, "--data-dir",   (work / "data").string(), "--log", (work / "game.log").string(),
      "--script",     script.string()};
  const std::vector<std::string> env = {
      warmShaderCache ? "MESA_SHADER_CACHE_DIR=" + (work / "shaders").string() : "MESA_SHADER_CACHE_DISABLE=true",
      "HOME=" + work.string(), "XDG_DATA_HOME=" + (work / "xdg").string()};
  for (int warmUp = 0; warmShaderCache && warmUp < 3; ++warmUp) childprocess::Run(args, env, work / "game.log", "");
  double longest = 0.0, over = 0.0;
  for (auto _ : state) {
    std::filesystem::remove_all(work / "data");
    const childprocess::Result r = childprocess::Run(args, env, work / "game.log", "");
    if (r.status != 0 || !ReadSummary(work / "game.log", &longest, &over)) {
      state.SkipWithError("the session did not end cleanly, or its log has no frame summary");
      break;
    }
  }
  state.counters["longest_ms"] = longest;
  state.counters["over_50ms"] = over;
  std::filesystem::remove_all(work);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ModeEntryLongestFrame, cold, false)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ModeEntryLongestFrame, warm, true)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();

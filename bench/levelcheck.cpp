// levelcheck's speed: the whole shipped level list (every level's fewest moves), a hard
// 10-container level, and the eight puzzle cubes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "LevelChecker.h"
#include "PuzzleCubeChecker.h"
#include "SortingSolver.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"

namespace {

// Three Google Benchmark cases time the level checker, the sorting solver and the cube checker.
// Two of them read JSON from the resources folder named here and finish loading before their timed
// loop; the third has its stacks written in the code. Each loop passes its answer to
// DoNotOptimize, so the compiler cannot drop work whose result is otherwise unused.
const std::filesystem::path kResources = std::filesystem::path(LOOPSTAGE_SOURCE_DIR) / "resources";

// One iteration checks the entire list, so the reported time is per list, not per level; the
// levels counter gives the divisor. The checker is built once and reused by all iterations.
void ShippedLevelList(benchmark::State& state) {
  const auto levels = content::LevelList::Load(kResources / "LevelsConfig.json");
  const auto layouts = content::LayoutList::Load(kResources / "SortingLayouts.json");
  const auto catalogue = levelcheck::Catalogue::Load(kResources / "Configuration.json");
  const levelcheck::LevelChecker checker(catalogue, layouts, {});
  for (auto _ : state) {
    int moves = 0;
    for (int i = 0; i < static_cast<int>(levels.levels.size()); ++i)
      moves += checker.Check(levels.levels[static_cast<size_t>(i)], i).solve.minimalMoves;
    benchmark::DoNotOptimize(moves);
  }
  state.counters["levels"] = static_cast<double>(levels.levels.size());
}
BENCHMARK(ShippedLevelList)->Unit(benchmark::kMillisecond);

void HardTenContainerLevel(benchmark::State& state) {
  // Ten containers, eight kinds, one empty container and ragged stacks: 27 moves at fewest.
  enum { Orange = 1, Red, Silver, Green, Gray, Brown, Lime, Sky };
  // Each kind appears exactly four times: 32 pieces over nine filled containers. Changing a stack
  // changes the puzzle, and the 27 moves above may no longer hold.
  const std::vector<std::vector<int>> stacks = {{},
                                                {Red, Brown, Green},
                                                {Brown, Sky, Green, Gray},
                                                {Orange, Green, Lime, Green},
                                                {Red, Lime, Silver},
                                                {Brown, Silver, Red, Lime},
                                                {Lime, Silver, Sky, Brown},
                                                {Orange, Silver},
                                                {Orange, Orange, Red, Gray},
                                                {Gray, Sky, Gray, Sky}};
  std::size_t positions = 0;
  int moves = 0;
  for (auto _ : state) {
    // A new solver for each iteration, so its construction is timed too and no member state
    // carries over.
    const auto result = levelcheck::SortingSolver().Solve(stacks);
    // Overwritten rather than summed, so the counters describe one solve however many iterations
    // run.
    positions = result.positions;
    moves = result.minimalMoves;
    benchmark::DoNotOptimize(result.minimalMoves);
  }
  state.counters["moves"] = moves;
  state.counters["positions"] = static_cast<double>(positions);
}
BENCHMARK(HardTenContainerLevel)->Unit(benchmark::kMillisecond);

void EightCubes(benchmark::State& state) {
  // Parsed once, outside the timing; i = 3 loads PuzzleCube_3.json.
  std::vector<content::PuzzleCubeLayout> cubes;
  for (int i = 0; i < 8; ++i) {
    std::string name = "PuzzleCube_";
    name += std::to_string(i);
    name += ".json";
    cubes.push_back(content::PuzzleCubeLayout::Load(kResources / "PuzzleCube" / name));
  }
  const levelcheck::PuzzleCubeChecker checker;
  for (auto _ : state) {
    int rounds = 0;
    for (const auto& cube : cubes) rounds += checker.Check(cube).rounds;
    benchmark::DoNotOptimize(rounds);
  }
}
BENCHMARK(EightCubes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

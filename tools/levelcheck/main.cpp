// levelcheck: proves every sorting level winnable (with its fewest moves) and every puzzle cube
// clearable, and checks the invariants the game relies on. Exit status 0 when all is well,
// 1 when a level, a cube or the list fails, 2 when a file cannot be read or the command is wrong.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "PuzzleCubeChecker.h"
#include "content/CharacterType.h"
#include "content/DataError.h"

namespace fs = std::filesystem;
using namespace levelcheck;

namespace {

// The parsed options, with defaults that hold when an option is absent. An unset levels, layouts
// or catalogue path is resolved against `resources` only when CheckLevels loads it, while `cubes`
// is filled at the end of Parse.
struct CommandLine {
  fs::path resources = "resources";
  std::optional<fs::path> levels, layouts, catalogue;
  std::vector<fs::path> cubes;
  bool checkLevels = true;
  bool checkCubes = true;
  bool markdown = false;
  bool clearing = false;
  int solutionLevel = 0;  // 1-based; 0 = none
  SortingSolver::Options solver;
};

const char* kUsage =
    "usage: levelcheck [--resources DIR] [--levels FILE] [--layouts FILE] [--catalogue FILE]\n"
    "                  [--cube FILE]... [--no-levels] [--no-cubes] [--capacity N] [--limit POSITIONS]\n"
    "                  [--solution LEVEL] [--clearing] [--markdown]\n"
    "Checks DIR/LevelsConfig.json with DIR/SortingLayouts.json and DIR/Configuration.json, and\n"
    "DIR/PuzzleCube/PuzzleCube_0.json to _7.json (DIR defaults to ./resources). --cube replaces the\n"
    "eight cubes; --limit bounds the positions searched per level (default 20000000, beyond it a\n"
    "level is undecided, which fails); --solution prints a shortest win of a level (1-based); --clearing prints\n"
    "an order of block taps (0-based, as the game names them Block0...) that clears each cube; --markdown\n"
    "prints the level table as Markdown.\n";

// Gives nothing for an unknown option or one whose value is missing, which makes main print the
// usage. When an option is repeated the last value wins, except that each --cube adds another
// file.
std::optional<CommandLine> Parse(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop doesn't
    // read it as an option. The conditions below call it only after the name has matched; called
    // earlier, it would swallow an argument that belongs to another option.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--no-levels") {
      cl.checkLevels = false;
    } else if (arg == "--no-cubes") {
      cl.checkCubes = false;
    } else if (arg == "--clearing") {
      cl.clearing = true;
    } else if (arg == "--markdown") {
      cl.markdown = true;
    } else if (arg == "--resources" && (v = value())) {
      cl.resources = *v;
    } else if (arg == "--levels" && (v = value())) {
      cl.levels = *v;
    } else if (arg == "--layouts" && (v = value())) {
      cl.layouts = *v;
    } else if (arg == "--catalogue" && (v = value())) {
      cl.catalogue = *v;
    } else if (arg == "--cube" && (v = value())) {
      cl.cubes.emplace_back(*v);
    } else if (arg == "--capacity" && (v = value())) {
      cl.solver.capacity = std::atoi(v->c_str());
    } else if (arg == "--limit" && (v = value())) {
      cl.solver.positionLimit = std::strtoull(v->c_str(), nullptr, 10);
    } else if (arg == "--solution" && (v = value())) {
      cl.solutionLevel = std::atoi(v->c_str());
    } else {
      return std::nullopt;
    }
  }
  // Done after the loop so that --resources counts wherever it stands on the command line. A
  // single --cube is enough to leave out all eight defaults.
  if (cl.cubes.empty()) {
    for (int i = 0; i < 8; ++i)
      cl.cubes.push_back(cl.resources / "PuzzleCube" / ("PuzzleCube_" + std::to_string(i) + ".json"));
  }
  return cl;
}

std::string Label(int index) { return "level " + std::to_string(index + 1) + " (index " + std::to_string(index) + ")"; }

// Writes a position as one bracketed group per container, bottom creature first, with "[]" for an
// empty one. `kinds` turns the solver's numbers back into the caller's: slot value 1 is looked up
// as kinds[0]. As positions are canonical, a container may change its place in the text from one
// step to the next.
std::string Describe(const SortingState& state, const std::vector<int>& kinds, int containers) {
  std::string text;
  for (int c = 0; c < containers; ++c) {
    text += "[";
    const uint16_t code = state.codes[static_cast<std::size_t>(c)];
    for (int slot = 0; slot < SortingState::kMaxCapacity; ++slot) {
      const int local = (code >> (4 * slot)) & 0xF;
      // Creatures fill a container from the bottom without gaps, so the first free slot ends it;
      // this also keeps the index local - 1 from going below zero.
      if (local == 0) break;
      if (slot > 0) text += ' ';
      text += MemberName(static_cast<CharacterType>(kinds[static_cast<std::size_t>(local - 1)]));
    }
    text += "] ";
  }
  return text;
}

// Checks each level by itself, then the list as a whole. Problems are printed as they are found
// and also added to `failures`, from which main makes its summary and exit status. Returns the
// number of levels read, whether they passed or not.
int CheckLevels(const CommandLine& cl, std::vector<std::string>& failures) {
  const content::LevelList list = content::LevelList::Load(cl.levels.value_or(cl.resources / "LevelsConfig.json"));
  const content::LayoutList layouts =
      content::LayoutList::Load(cl.layouts.value_or(cl.resources / "SortingLayouts.json"));
  const Catalogue catalogue = Catalogue::Load(cl.catalogue.value_or(cl.resources / "Configuration.json"));
  const LevelChecker checker(catalogue, layouts, cl.solver);
  if (cl.markdown) {
    std::printf("| level | containers | kinds | creatures | fewest moves | positions searched | reward |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---|\n");
  }
  for (int i = 0; i < static_cast<int>(list.levels.size()); ++i) {
    const content::LevelEntry& level = list.levels[static_cast<std::size_t>(i)];
    const LevelReport report = checker.Check(level, i);
    const std::string reward = level.hasReward ? level.reward : "-";
    // A solved level keeps its table row even when it has other problems, whereas the plain "ok"
    // line needs a report with no problems. An unsolved level gets neither, only the problem lines
    // below.
    if (cl.markdown && report.solved) {
      std::printf("| %d | %d | %d | %d | %d | %zu | %s |\n", i + 1, report.containers, report.kinds, report.creatures,
                  report.solve.minimalMoves, report.solve.positions, reward.c_str());
    } else if (report.solved && report.problems.empty()) {
      std::printf("%s: ok, %d containers, %d kinds, %d creatures, %d moves at fewest, %zu positions, reward %s\n",
                  Label(i).c_str(), report.containers, report.kinds, report.creatures, report.solve.minimalMoves,
                  report.solve.positions, reward.c_str());
    }
    for (const auto& problem : report.problems) {
      failures.push_back(Label(i) + ": " + problem);
      std::printf("%s: FAILED: %s\n", Label(i).c_str(), problem.c_str());
    }
    // The path begins with the start position, so step 0 is the untouched level and each later
    // step number equals the moves made so far.
    if (cl.solutionLevel == i + 1 && report.solved) {
      for (std::size_t step = 0; step < report.solve.path.size(); ++step)
        std::printf("  %2zu: %s\n", step,
                    Describe(report.solve.path[step], report.solve.kinds, report.containers).c_str());
    }
  }
  for (const auto& problem : checker.CheckList(list.levels)) {
    failures.push_back("level list: " + problem);
    std::printf("level list: FAILED: %s\n", problem.c_str());
  }
  return static_cast<int>(list.levels.size());
}

// Works like CheckLevels, one file at a time: problems go to both the output and `failures`, and
// the result is the number of cubes looked at.
int CheckCubes(const CommandLine& cl, std::vector<std::string>& failures) {
  const PuzzleCubeChecker checker;
  for (std::size_t i = 0; i < cl.cubes.size(); ++i) {
    const content::PuzzleCubeLayout cube = content::PuzzleCubeLayout::Load(cl.cubes[i]);
    const CubeReport report = checker.Check(cube);
    // The number is the cube's place in the list, so with --cube it follows the order of the
    // options and not the number in a file name.
    const std::string label = "cube " + std::to_string(i) + " (" + cube.name + ")";
    if (report.solved)
      std::printf("%s: ok, %d blocks, %d free at start, %d rounds\n", label.c_str(), report.blocks, report.freeAtStart,
                  report.rounds);
    if (cl.clearing && report.solved) {
      // Round by round, separated by "|": every block of a round can leave before the next.
      std::printf("  clearing:");
      std::size_t round = 0;
      for (std::size_t k = 0; k < report.clearing.size(); ++k) {
        // roundStarts holds the index in `clearing` at which each round begins. With starts 0, 3,
        // 5 and six blocks, bars come before indices 3 and 5, giving three blocks, two blocks, one
        // block. The size test stops the lookup once the last round is reached.
        if (round + 1 < report.roundStarts.size() && static_cast<int>(k) == report.roundStarts[round + 1]) {
          std::printf(" |");
          ++round;
        }
        std::printf(" %d", report.clearing[k]);
      }
      std::printf("\n");
    }
    for (const auto& problem : report.problems) {
      failures.push_back(label + ": " + problem);
      std::printf("%s: FAILED: %s\n", label.c_str(), problem.c_str());
    }
  }
  return static_cast<int>(cl.cubes.size());
}

}  // namespace

// Runs the chosen checks and turns their outcome into the exit status. Reports go to stdout, while
// the usage, errors and the closing summary go to stderr, so a redirected Markdown table doesn't
// pick them up.
int main(int argc, char** argv) {
  const auto cl = Parse(argc, argv);
  if (!cl) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<std::string> failures;
  int levels = 0;
  int cubes = 0;
  // An exception ends the whole run: a file that fails to load during the cube check gives status
  // 2 even if levels have already failed, and the summary of failures is then not printed.
  try {
    if (cl->checkLevels) levels = CheckLevels(*cl, failures);
    if (cl->checkCubes) cubes = CheckCubes(*cl, failures);
  } catch (const content::DataError& e) {
    std::fprintf(stderr, "levelcheck: %s\n", e.what());
    return 2;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "levelcheck: %s\n", e.what());
    return 2;
  }
  // Flushed before anything of the summary is written, so that the reports come first when both
  // streams go to the same place.
  std::fflush(stdout);
  if (!failures.empty()) {
    std::fprintf(stderr, "levelcheck: %zu problem%s:\n", failures.size(), failures.size() == 1 ? "" : "s");
    for (const auto& failure : failures) std::fprintf(stderr, "  %s\n", failure.c_str());
    return 1;
  }
  // A check that was switched off leaves its count at 0, so --no-cubes ends with "0 cubes".
  std::fprintf(stderr, "levelcheck: %d levels and %d cubes are good\n", levels, cubes);
  return 0;
}

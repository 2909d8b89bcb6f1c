#pragma once

#include <cstddef>
#include <vector>

#include "SortingState.h"

namespace levelcheck {

// The outcome of a search over one sorting level.
struct SolveResult {
  enum class Verdict { Solved, Unsolvable, Undecided };
  Verdict verdict = Verdict::Unsolvable;
  int minimalMoves = -1;      // fewest moves to a win, when solved
  std::size_t positions = 0;  // distinct positions met
  // The positions from the start to the win (canonical, in the solver's kind numbers); filled
  // when solved.
  std::vector<SortingState> path;
  // The solver's kind numbers 1..n stand for kinds[0..n-1] of the caller's numbers.
  std::vector<int> kinds;
};

// Finds the fewest moves that win a sorting level under the game's own rules, which
// content::SortingBoard holds (whole top runs only, landing where the run fits whole on an empty
// container or a top of its kind, full containers closed, the win seen only after a filling
// landing). The search is A* over canonical positions with an admissible, consistent lower bound, so the
// first win found at the lowest bound is a shortest one; exhausting every position proves that
// there is none.
class SortingSolver {
 public:
  struct Options {
    int capacity = 4;
    std::size_t positionLimit = 20'000'000;  // beyond this the verdict is Undecided
  };

  SortingSolver() = default;
  explicit SortingSolver(Options options) : _options(options) {}

  // `stacks`: one list per container, bottom creature first; kinds are positive numbers.
  // Throws std::invalid_argument for more containers, kinds or creatures than it can hold.
  SolveResult Solve(const std::vector<std::vector<int>>& stacks) const;

 private:
  Options _options;
};

}  // namespace levelcheck

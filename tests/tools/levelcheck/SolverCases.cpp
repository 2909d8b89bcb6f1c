// Shortest wins of small sorting positions whose answers are worked out by hand, and the rules
// that decide them: whole runs only, landing only where the run fits whole, and a win that the
// game sees only after a landing that fills a container.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "SortingSolver.h"

using levelcheck::SolveResult;
using levelcheck::SortingSolver;
using levelcheck::SortingState;
using Stacks = std::vector<std::vector<int>>;

namespace {

struct Case {
  std::string name;
  Stacks stacks;
  int capacity;
  int moves;  // -1: cannot be won
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The stacks of a canonical position in the solver's kind numbers, bottom first.
std::vector<std::vector<int>> Unpack(const SortingState& s, int containers) {
  std::vector<std::vector<int>> stacks;
  for (int c = 0; c < containers; ++c) {
    std::vector<int> stack;
    for (int slot = 0; slot < 4; ++slot) {
      const int kind = (s.codes[static_cast<size_t>(c)] >> (4 * slot)) & 0xF;
      if (kind == 0) break;
      stack.push_back(kind);
    }
    stacks.push_back(stack);
  }
  std::sort(stacks.begin(), stacks.end());
  return stacks;
}

// Whether `after` follows from `before` by moving one whole top run onto an empty container or a
// same-kind top where it fits.
bool OneLegalMove(std::vector<std::vector<int>> before, const std::vector<std::vector<int>>& after, int capacity) {
  for (size_t a = 0; a < before.size(); ++a) {
    const auto& from = before[a];
    if (from.empty() || (static_cast<int>(from.size()) == capacity &&
                         std::all_of(from.begin(), from.end(), [&](int k) { return k == from[0]; })))
      continue;
    size_t run = 1;
    while (run < from.size() && from[from.size() - 1 - run] == from.back()) ++run;
    for (size_t b = 0; b < before.size(); ++b) {
      const auto& to = before[b];
      if (b == a || (!to.empty() && (to.back() != from.back() || to.size() + run > static_cast<size_t>(capacity))))
        continue;
      auto next = before;
      next[b].insert(next[b].end(), from.end() - static_cast<long>(run), from.end());
      next[a].resize(from.size() - run);
      std::sort(next.begin(), next.end());
      if (next == after) return true;
    }
  }
  return false;
}

class SolverCases : public testing::TestWithParam<Case> {};

TEST_P(SolverCases, FewestMovesAndAValidWin) {
  const Case& c = GetParam();
  SortingSolver::Options options;
  options.capacity = c.capacity;
  const SolveResult result = SortingSolver(options).Solve(c.stacks);
  if (c.moves < 0) {
    EXPECT_EQ(result.verdict, SolveResult::Verdict::Unsolvable);
    return;
  }
  ASSERT_EQ(result.verdict, SolveResult::Verdict::Solved);
  EXPECT_EQ(result.minimalMoves, c.moves);
  ASSERT_EQ(result.path.size(), static_cast<size_t>(c.moves) + 1);
  const int n = static_cast<int>(c.stacks.size());
  for (size_t i = 1; i < result.path.size(); ++i)
    EXPECT_TRUE(OneLegalMove(Unpack(result.path[i - 1], n), Unpack(result.path[i], n), c.capacity)) << "step " << i;
  // The last position is a win: all containers but at most one empty or full of one kind.
  int notReady = 0;
  for (const auto& stack : Unpack(result.path.back(), n)) {
    const bool full = static_cast<int>(stack.size()) == c.capacity &&
                      std::all_of(stack.begin(), stack.end(), [&](int k) { return k == stack[0]; });
    notReady += (stack.empty() || full) ? 0 : 1;
  }
  EXPECT_LE(notReady, 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, SolverCases,
                         testing::Values(
                             // One landing fills a container and leaves the other empty.
                             Case{"OneLanding", {{1, 1, 1}, {1}}, 4, 1},
                             // The first landing fills a container but two are not ready yet; the second wins.
                             Case{"TwoFills", {{1, 1, 1, 2}, {2, 2, 2}, {1}}, 4, 2},
                             // One container stays mixed at the win: all but one are ready.
                             Case{"OneMixedLeft", {{3, 4, 3, 4}, {1, 1, 1}, {1}}, 4, 1},
                             // Capacity two: a run waits on the empty container, a fill, then the winning fill.
                             Case{"CapacityTwo", {{1, 2}, {2, 1}, {}}, 2, 3},
                             // Alternating stacks with one free container (worked out: 7 moves).
                             Case{"Alternating", {{1, 2, 1, 2}, {2, 1, 2, 1}, {}}, 4, 7},
                             // Already as won as it gets, but a full container gives nothing and the other run has
                             // nowhere to land: the game never sees a filling landing.
                             Case{"ReadyButNoLanding", {{1, 1, 1, 1}, {2, 1}}, 4, -1},
                             // The top run [1 1] does not fit on [1 1 1]; moving only one of them is not allowed.
                             Case{"NoPartialRuns", {{1, 1, 1}, {2, 2, 1, 1}, {2, 2}}, 4, -1},
                             // Two full mixed stacks and no room: nothing can move.
                             Case{"Deadlocked", {{1, 2, 1, 2}, {2, 1, 2, 1}}, 4, -1}),
                         [](const testing::TestParamInfo<Case>& param) { return param.param.name; });

TEST(Solver, ContainerOrderDoesNotMatter) {
  const Stacks a = {{1, 2, 3, 1}, {2, 3, 1, 2}, {3, 1, 2, 3}, {}, {}};
  Stacks b = {{}, {3, 1, 2, 3}, {}, {1, 2, 3, 1}, {2, 3, 1, 2}};
  const SolveResult first = SortingSolver().Solve(a);
  const SolveResult second = SortingSolver().Solve(b);
  ASSERT_EQ(first.verdict, SolveResult::Verdict::Solved);
  EXPECT_EQ(first.minimalMoves, second.minimalMoves);
  EXPECT_EQ(first.positions, second.positions);
}

TEST(Solver, KindNumbersDoNotMatter) {
  const SolveResult small = SortingSolver().Solve({{1, 2, 1, 2}, {2, 1, 2, 1}, {}});
  const SolveResult large = SortingSolver().Solve({{27, 9, 27, 9}, {9, 27, 9, 27}, {}});
  EXPECT_EQ(small.minimalMoves, large.minimalMoves);
  EXPECT_EQ(large.kinds, (std::vector<int>{27, 9}));
}

TEST(Solver, StopsUndecidedAtThePositionLimit) {
  SortingSolver::Options options;
  options.positionLimit = 50;
  const SolveResult result = SortingSolver(options).Solve(
      {{1, 2, 3, 4}, {5, 6, 7, 1}, {2, 3, 4, 5}, {6, 7, 1, 2}, {3, 4, 5, 6}, {7, 1, 2, 3}, {4, 5, 6, 7}, {}, {}});
  EXPECT_EQ(result.verdict, SolveResult::Verdict::Undecided);
}

TEST(Solver, RefusesWhatItCannotHold) {
  EXPECT_THROW(SortingSolver().Solve({{1, 1, 1, 1, 1}, {}}), std::invalid_argument);
  EXPECT_THROW(SortingSolver().Solve(Stacks(13, std::vector<int>{})), std::invalid_argument);
  Stacks sixteenKinds(4);
  for (int k = 1; k <= 16; ++k) sixteenKinds[static_cast<size_t>((k - 1) / 4)].push_back(k);
  EXPECT_THROW(SortingSolver().Solve(sixteenKinds), std::invalid_argument);
}

}  // namespace

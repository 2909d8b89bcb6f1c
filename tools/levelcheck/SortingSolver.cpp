#include "SortingSolver.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "StateTable.h"
#include "content/SortingBoard.h"

namespace levelcheck {

namespace {

using content::SortingBoard;

constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

// The stacks of a packed position, bottom first, in the solver's kind numbers.
std::vector<SortingBoard::Stack> Unpack(const SortingState& s, int containers) {
  std::vector<SortingBoard::Stack> stacks(static_cast<size_t>(containers));
  for (int c = 0; c < containers; ++c) {
    const ContainerInfo& info = ContainerCodes::Info(s.codes[static_cast<size_t>(c)]);
    for (int slot = 0; slot < info.count; ++slot)
      stacks[static_cast<size_t>(c)].push_back((s.codes[static_cast<size_t>(c)] >> (4 * slot)) & 0xF);
  }
  return stacks;
}

uint16_t Pack(const SortingBoard::Stack& stack) {
  return ContainerCodes::Encode(stack.data(), static_cast<int>(stack.size()));
}

// The lower bound on the moves left. Every move removes at most one boundary between unlike
// neighbours in a stack and never makes one, and a move of a whole stack (its bottom run) removes
// none. When every kind's count is a multiple of the capacity, a win leaves no boundary and
// exactly count/capacity stacks with each kind at the bottom; only whole-stack moves onto a
// stack reduce the number of stacks with a kind at the bottom, so each surplus bottom costs a
// move of its own. Otherwise a win may leave one mixed container with at most capacity - 1
// boundaries. Each move lowers the bound by at most one, so it is consistent.
class LowerBound {
 public:
  LowerBound(int containers, int capacity, const std::array<int, 16>& kindCounts)
      : _containers(containers), _capacity(capacity) {
    _exact = true;
    for (int k = 1; k < 16; ++k) {
      if (kindCounts[static_cast<size_t>(k)] % capacity != 0) _exact = false;
      _stacksPerKind[static_cast<size_t>(k)] = kindCounts[static_cast<size_t>(k)] / capacity;
    }
  }

  int operator()(const SortingState& s) const {
    int boundaries = 0;
    std::array<int, 16> bottoms{};
    for (int i = 0; i < _containers; ++i) {
      const ContainerInfo& info = ContainerCodes::Info(s.codes[static_cast<size_t>(i)]);
      if (info.count == 0) continue;
      boundaries += info.runs - 1;
      ++bottoms[info.bottom];
    }
    if (!_exact) return std::max(0, boundaries - (_capacity - 1));
    int surplus = 0;
    for (size_t k = 1; k < 16; ++k) surplus += std::max(0, bottoms[k] - _stacksPerKind[k]);
    return boundaries + surplus;
  }

 private:
  int _containers;
  int _capacity;
  bool _exact = true;
  std::array<int, 16> _stacksPerKind{};
};

}  // namespace

SolveResult SortingSolver::Solve(const std::vector<std::vector<int>>& stacks) const {
  const int capacity = _options.capacity;
  const int n = static_cast<int>(stacks.size());
  if (capacity < 1 || capacity > SortingState::kMaxCapacity)
    throw std::invalid_argument("capacity must be 1 to " + std::to_string(SortingState::kMaxCapacity));
  if (n < 1 || n > SortingState::kMaxContainers)
    throw std::invalid_argument("the solver takes 1 to " + std::to_string(SortingState::kMaxContainers) +
                                " containers, not " + std::to_string(n));

  SolveResult result;
  SortingState start;
  std::array<int, 16> kindCounts{};
  for (int i = 0; i < n; ++i) {
    const auto& stack = stacks[static_cast<size_t>(i)];
    if (static_cast<int>(stack.size()) > capacity)
      throw std::invalid_argument("container " + std::to_string(i + 1) + " holds more than " +
                                  std::to_string(capacity));
    int local[SortingState::kMaxCapacity];
    for (size_t j = 0; j < stack.size(); ++j) {
      const int kind = stack[j];
      if (kind <= 0) throw std::invalid_argument("kinds are positive numbers");
      auto found = std::find(result.kinds.begin(), result.kinds.end(), kind);
      if (found == result.kinds.end()) {
        if (result.kinds.size() == SortingState::kMaxKinds)
          throw std::invalid_argument("the solver takes at most " + std::to_string(SortingState::kMaxKinds) + " kinds");
        result.kinds.push_back(kind);
        found = result.kinds.end() - 1;
      }
      local[j] = static_cast<int>(found - result.kinds.begin()) + 1;
      ++kindCounts[static_cast<size_t>(local[j])];
    }
    start.codes[static_cast<size_t>(i)] = ContainerCodes::Encode(local, static_cast<int>(stack.size()));
  }
  start.Canonicalize(n);

  const LowerBound bound(n, capacity, kindCounts);
  StateTable table;
  std::vector<uint16_t> depth;
  std::vector<uint8_t> estimate;
  std::vector<uint32_t> parent;
  std::vector<uint8_t> closed;
  std::vector<std::vector<uint32_t>> open;  // by depth + estimate; newest first within one value
  auto push = [&](uint32_t index, std::size_t minimum) {
    const std::size_t f = std::max<std::size_t>(minimum, depth[index] + estimate[index]);
    if (open.size() <= f) open.resize(f + 1);
    open[f].push_back(index);
  };

  table.FindOrInsert(start);
  depth.push_back(0);
  estimate.push_back(static_cast<uint8_t>(bound(start)));
  parent.push_back(kNoParent);
  closed.push_back(0);
  push(0, 0);

  int best = std::numeric_limits<int>::max();
  uint32_t bestParent = kNoParent;
  SortingState bestState;
  bool undecided = false;

  for (std::size_t f = 0; f < open.size() && static_cast<int>(f) < best && !undecided; ++f) {
    while (!open[f].empty() && !undecided) {
      const uint32_t index = open[f].back();
      open[f].pop_back();
      if (closed[index]) continue;  // queued again after a shorter way to it was found
      closed[index] = 1;
      const SortingState s = table.At(index);
      const int g = depth[index];

      // The game's own rules decide every move; the search only skips moves that lead to a
      // position it already has.
      SortingBoard board(Unpack(s, n), capacity);
      for (int a = 0; a < n; ++a) {
        const uint16_t from = s.codes[static_cast<size_t>(a)];
        if (a > 0 && from == s.codes[static_cast<size_t>(a - 1)]) continue;  // same as the previous source
        const int run = board.LiftableRun(a);
        if (run == 0) continue;
        const int rest = static_cast<int>(board.StackOf(a).size()) - run;

        bool haveLastTarget = false;
        uint16_t lastTarget = 0;
        for (int b = 0; b < n; ++b) {
          if (b == a) continue;
          const uint16_t to = s.codes[static_cast<size_t>(b)];
          if (haveLastTarget && to == lastTarget) continue;  // same as the previous target
          haveLastTarget = true;
          lastTarget = to;
          if (to == 0 && rest == 0) continue;  // moving a whole stack to an empty container changes nothing
          const SortingBoard::MoveResult move = board.TryMove(a, b);
          if (move.outcome != SortingBoard::Outcome::Landed) continue;
          SortingState child = s;
          child.codes[static_cast<size_t>(a)] = Pack(board.StackOf(a));
          child.codes[static_cast<size_t>(b)] = Pack(board.StackOf(b));
          board.Undo();
          if (move.won) {
            if (g + 1 < best) {
              best = g + 1;
              bestParent = index;
              bestState = child;
            }
            continue;  // the level ends here
          }
          child.Canonicalize(n);
          const auto [childIndex, added] = table.FindOrInsert(child);
          if (added) {
            depth.push_back(static_cast<uint16_t>(g + 1));
            estimate.push_back(static_cast<uint8_t>(bound(child)));
            parent.push_back(index);
            closed.push_back(0);
          } else if (!closed[childIndex] && g + 1 < depth[childIndex]) {
            depth[childIndex] = static_cast<uint16_t>(g + 1);
            parent[childIndex] = index;
          } else {
            continue;
          }
          push(childIndex, f);
          if (table.Size() > _options.positionLimit) undecided = true;
        }
      }
    }
  }

  result.positions = table.Size();
  if (undecided) {
    result.verdict = SolveResult::Verdict::Undecided;
  } else if (best != std::numeric_limits<int>::max()) {
    result.verdict = SolveResult::Verdict::Solved;
    result.minimalMoves = best;
    bestState.Canonicalize(n);
    result.path.push_back(bestState);
    for (uint32_t at = bestParent; at != kNoParent; at = parent[at]) result.path.push_back(table.At(at));
    std::reverse(result.path.begin(), result.path.end());
  } else {
    result.verdict = SolveResult::Verdict::Unsolvable;
  }
  return result;
}

}  // namespace levelcheck

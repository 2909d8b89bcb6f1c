/*
 * Applies the sorting rules to vectors whose back is the top creature. TryMove works out the run
 * and the outcome first and touches the stacks only for a landing, which it also records in the
 * history. Undo carries the newest record out backwards, so the history must match the stacks move
 * for move.
 */
#include "content/SortingBoard.h"

#include <algorithm>
#include <utility>

namespace content {

SortingBoard::SortingBoard(std::vector<Stack> stacks, int capacity) : _stacks(std::move(stacks)), _capacity(capacity) {}

// An empty stack gives 0, as the loop's first test stops it before back() is called. {1, 2, 2}
// gives 2.
int SortingBoard::TopRun(const Stack& stack) const {
  int run = 0;
  for (auto it = stack.rbegin(); it != stack.rend() && *it == stack.back(); ++it) ++run;
  return run;
}

bool SortingBoard::IsReady(int container) const {
  if (!Valid(container)) return false;
  const Stack& stack = StackOf(container);
  if (stack.empty()) return true;
  if (static_cast<int>(stack.size()) < _capacity) return false;
  return std::all_of(stack.begin(), stack.end(), [&](int kind) { return kind == stack.back(); });
}

bool SortingBoard::IsFull(int container) const {
  return Valid(container) && !StackOf(container).empty() && IsReady(container);
}

int SortingBoard::ReadyCount() const {
  int ready = 0;
  for (int i = 0; i < ContainerCount(); ++i) ready += IsReady(i) ? 1 : 0;
  return ready;
}

bool SortingBoard::IsWon() const { return ReadyCount() >= ContainerCount() - 1; }

int SortingBoard::LiftableRun(int from) const {
  if (!Valid(from) || IsReady(from)) return 0;
  return TopRun(StackOf(from));
}

SortingBoard::MoveResult SortingBoard::TryMove(int from, int to) {
  MoveResult result;
  result.count = LiftableRun(from);
  if (result.count == 0 || !Valid(to)) return result;
  Stack& source = _stacks[static_cast<std::size_t>(from)];
  const int kind = source.back();
  // Where the run lands, the creatures below it in its own container are not there any more.
  const int rest = static_cast<int>(source.size()) - result.count;
  const int targetCount = from == to ? rest : static_cast<int>(StackOf(to).size());
  const bool targetTopDiffers = from == to ? rest > 0 : targetCount > 0 && StackOf(to).back() != kind;
  // Room is tested along with kind, so a run of another kind that would not fit goes on to NoRoom.
  // With capacity 4, a run of two 5s on {3, 3} is a Mismatch, on {1, 3, 3} NoRoom.
  if (targetTopDiffers && targetCount + result.count <= _capacity) {
    result.outcome = Outcome::Mismatch;
    return result;
  }
  // With capacity 4, {2, 2} dropped on itself arrives here, while {1, 2, 2} has already ended as a
  // Mismatch.
  if (from == to) {
    result.outcome = Outcome::PutBack;
    return result;
  }
  if (IsFull(to)) return result;
  if (targetCount + result.count > _capacity) {
    result.outcome = Outcome::NoRoom;
    return result;
  }
  Stack& target = _stacks[static_cast<std::size_t>(to)];
  // The copy must come before the resize, which destroys the run. The two vectors differ here,
  // because from == to has returned, so the insert leaves the source iterators valid.
  target.insert(target.end(), source.end() - result.count, source.end());
  source.resize(static_cast<std::size_t>(rest));
  _history.push_back({from, to, result.count});
  result.outcome = Outcome::Landed;
  result.filled = IsFull(to);
  result.won = result.filled && IsWon();
  return result;
}

std::optional<SortingBoard::Move> SortingBoard::Undo() {
  if (_history.empty()) return std::nullopt;
  const Move move = _history.back();
  _history.pop_back();
  Stack& source = _stacks[static_cast<std::size_t>(move.to)];
  Stack& target = _stacks[static_cast<std::size_t>(move.from)];
  // The last count creatures are the ones this move brought, because later moves have been taken
  // back already.
  target.insert(target.end(), source.end() - move.count, source.end());
  source.resize(source.size() - static_cast<std::size_t>(move.count));
  return move;
}

}  // namespace content

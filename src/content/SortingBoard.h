#pragma once

#include <optional>
#include <vector>

namespace content {

// The rules of the sorting puzzle on plain stacks of kind numbers (positive; the game uses its
// character kinds, the level checker its own numbers). Only the whole top run of a container
// moves (every creature of the top's kind, from the top down); it lands on an empty container,
// or on a top of its kind where it fits whole. A container full of one kind gives and takes
// nothing. The level is won when, right after a landing that fills a container, every container
// but at most one is ready (empty, or full of one kind). The game's containers animate what this
// decides, and the level checker searches with it, so the two cannot disagree.
class SortingBoard {
 public:
  using Stack = std::vector<int>;  // bottom creature first

  enum class Outcome {
    Landed,    // the run moved; a move was counted
    PutBack,   // released over the container it emptied: back in place, no move counted
    Mismatch,  // the target's top is of another kind and the run would have fitted
    NoRoom,    // the run does not fit whole
    Refused,   // nothing to lift from the source, or the target is full of one kind
  };

  struct MoveResult {
    Outcome outcome = Outcome::Refused;
    int count = 0;        // creatures carried
    bool filled = false;  // the landing made the target full of one kind
    bool won = false;     // and with it every container but at most one is ready
  };

  struct Move {
    int from = 0;
    int to = 0;
    int count = 0;
  };

  SortingBoard() = default;
  SortingBoard(std::vector<Stack> stacks, int capacity);

  // The length of the run a drag from `from` lifts; 0 when it lifts nothing (an empty or a full
  // container, or no such container).
  int LiftableRun(int from) const;
  // Carries the top run of `from` to `to` when the rules allow it; a refused move changes nothing.
  MoveResult TryMove(int from, int to);
  // Takes the last counted move back, without the rules, and says which it was; none when there
  // is none.
  std::optional<Move> Undo();

  bool IsReady(int container) const;
  bool IsFull(int container) const;  // ready and not empty
  int ReadyCount() const;
  // All but at most one container ready. The game asks it only after a filling landing.
  bool IsWon() const;

  int ContainerCount() const { return static_cast<int>(_stacks.size()); }
  int Capacity() const { return _capacity; }
  int Moves() const { return static_cast<int>(_history.size()); }
  const Stack& StackOf(int container) const { return _stacks[static_cast<std::size_t>(container)]; }
  const std::vector<Stack>& Stacks() const { return _stacks; }

 private:
  bool Valid(int container) const { return container >= 0 && container < ContainerCount(); }
  int TopRun(const Stack& stack) const;

  std::vector<Stack> _stacks;
  int _capacity = 4;
  std::vector<Move> _history;
};

}  // namespace content

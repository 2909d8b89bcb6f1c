// The sorting rules on plain stacks, without a scene: what a drop from one container onto
// another does, when the level is won, and undo.

#include <gtest/gtest.h>

#include <vector>

#include "content/SortingBoard.h"

namespace {

using content::SortingBoard;
using Outcome = SortingBoard::Outcome;
using Stack = SortingBoard::Stack;

// Kinds only have to differ from each other. Stacks are written bottom to top, so the run that can
// be lifted stands at the right.
constexpr int R = 1, B = 2, G = 3, Y = 4;

// One row of the table: the board before, one drop, and what must come of it. filled and won
// default to false, so a row may leave them out.
struct MoveCase {
  const char* name;
  std::vector<Stack> stacks;
  int from, to;
  Outcome outcome;
  std::vector<Stack> after;  // the stacks after the drop
  bool filled = false;
  bool won = false;
};

class MoveRules : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveRules, ADropDoesWhatTheRulesSay) {
  const MoveCase& c = GetParam();
  SortingBoard board(c.stacks, 4);
  const int movesBefore = board.Moves();
  const SortingBoard::MoveResult result = board.TryMove(c.from, c.to);
  EXPECT_EQ(result.outcome, c.outcome);
  // Compared for every outcome, so a drop that does not land must leave the stacks as they were.
  EXPECT_EQ(board.Stacks(), c.after);
  EXPECT_EQ(result.filled, c.filled);
  EXPECT_EQ(result.won, c.won);
  EXPECT_EQ(board.Moves(), movesBefore + (c.outcome == Outcome::Landed ? 1 : 0));
}

// The rows fix the order of the rules. Room is judged before kind: two Blue onto [R R R] need 3 +
// 2 = 5 places of 4 and give NoRoom, while onto [R] they need 3 and give Mismatch. A drop back
// onto its own container is judged against what the lift left there: [Y R R] leaves Yellow, a
// Mismatch, and [B] leaves nothing, a PutBack. The names become test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveRules,
    testing::Values(
        MoveCase{
            "WholeRunOntoItsKind", {{R, B, B}, {G, B}, {Y, G}}, 0, 1, Outcome::Landed, {{R}, {G, B, B, B}, {Y, G}}},
        MoveCase{"WholeRunOntoEmpty", {{R, B, B}, {}, {Y, G}}, 0, 1, Outcome::Landed, {{R}, {B, B}, {Y, G}}},
        MoveCase{"SameKindTooMany", {{R, B, B}, {G, R, B}, {}}, 0, 1, Outcome::NoRoom, {{R, B, B}, {G, R, B}, {}}},
        MoveCase{"OtherKindNoRoom", {{R, B, B}, {R, R, R}, {}}, 0, 1, Outcome::NoRoom, {{R, B, B}, {R, R, R}, {}}},
        MoveCase{"OtherKindWouldFit", {{R, B, B}, {R}, {}}, 0, 1, Outcome::Mismatch, {{R, B, B}, {R}, {}}},
        MoveCase{
            "OntoAFullContainer", {{G, B}, {R, R, R, R}, {Y}}, 0, 1, Outcome::Refused, {{G, B}, {R, R, R, R}, {Y}}},
        MoveCase{"FromAFullContainer", {{R, R, R, R}, {}, {Y}}, 0, 1, Outcome::Refused, {{R, R, R, R}, {}, {Y}}},
        MoveCase{"FromAnEmptyContainer", {{}, {R}, {Y}}, 0, 1, Outcome::Refused, {{}, {R}, {Y}}},
        MoveCase{"BackOntoItsOwnKindOfAnother", {{Y, R, R}, {B}, {}}, 0, 0, Outcome::Mismatch, {{Y, R, R}, {B}, {}}},
        MoveCase{"BackOntoTheContainerItEmptied", {{B}, {R}, {}}, 0, 0, Outcome::PutBack, {{B}, {R}, {}}},
        MoveCase{"NoSuchContainer", {{R}, {}}, 0, 5, Outcome::Refused, {{R}, {}}},
        // Three Red onto one Red fill it; [] and [Y Y B] leave two of three ready: the level is won.
        MoveCase{"AFillThatWins",
                 {{R, R, R}, {R}, {Y, Y, B}},
                 1,
                 0,
                 Outcome::Landed,
                 {{R, R, R, R}, {}, {Y, Y, B}},
                 true,
                 true},
        // Two of four ready is not enough.
        MoveCase{"AFillThatDoesNotWin",
                 {{R, R, R}, {R}, {Y, Y}, {B, B}},
                 1,
                 0,
                 Outcome::Landed,
                 {{R, R, R, R}, {}, {Y, Y}, {B, B}},
                 true,
                 false},
        // Emptying a container makes it ready, but only a filling landing wins.
        MoveCase{"AnEmptyingLandingDoesNotWin",
                 {{R, R, R, R}, {B}, {B, B}},
                 1,
                 2,
                 Outcome::Landed,
                 {{R, R, R, R}, {}, {B, B, B}},
                 false,
                 false}),
    [](const testing::TestParamInfo<MoveCase>& param) { return param.param.name; });

TEST(SortingBoard, LiftsTheWholeTopRunAndNothingFromAReadyContainer) {
  const SortingBoard board({{R, B, B}, {B, B, B, B}, {}, {G}}, 4);
  EXPECT_EQ(board.LiftableRun(0), 2);
  EXPECT_EQ(board.LiftableRun(1), 0);
  EXPECT_EQ(board.LiftableRun(2), 0);
  EXPECT_EQ(board.LiftableRun(3), 1);
  // Ready means full of one kind or empty: here containers 1 and 2.
  EXPECT_EQ(board.ReadyCount(), 2);
}

TEST(SortingBoard, UndoTakesTheLastLandingBackWholeAndAFullContainerStopsBeingFull) {
  // [B R R R] is at capacity but of mixed kinds, so it does not count as full and can still give
  // up its run of three.
  SortingBoard board({{B, R, R, R}, {R}, {Y, G}}, 4);
  ASSERT_EQ(board.TryMove(0, 1).outcome, Outcome::Landed);  // [B] [R R R R]
  EXPECT_TRUE(board.IsFull(1));
  // A put-back changes no stack and is not counted, so the Undo below must reach past it to the
  // landing.
  ASSERT_EQ(board.TryMove(0, 0).outcome, Outcome::PutBack);
  EXPECT_EQ(board.Moves(), 1);
  const auto undone = board.Undo();
  ASSERT_TRUE(undone.has_value());
  EXPECT_EQ(undone->from, 0);
  EXPECT_EQ(undone->to, 1);
  EXPECT_EQ(undone->count, 3);
  EXPECT_EQ(board.Stacks(), (std::vector<Stack>{{B, R, R, R}, {R}, {Y, G}}));
  EXPECT_FALSE(board.IsFull(1));
  EXPECT_FALSE(board.Undo().has_value()) << "nothing left to take back";
}

TEST(SortingBoard, CapacityIsTheBoardsOwn) {
  SortingBoard board({{R, B}, {B}, {G, R}, {G, Y}}, 2);
  const auto result = board.TryMove(0, 1);
  EXPECT_EQ(result.outcome, Outcome::Landed);
  EXPECT_TRUE(result.filled) << "two Blue fill a container of two";
  EXPECT_FALSE(result.won) << "[R] [G R] [G Y] are neither empty nor full";
  // Red leaves [G R] for [R], which makes room: the board is now [R R] [B B] [G] [G Y], and the
  // next two drops depend on it.
  EXPECT_EQ(board.TryMove(2, 0).outcome, Outcome::Landed);
  EXPECT_EQ(board.TryMove(3, 2).outcome, Outcome::Mismatch) << "Yellow would fit on [G] but is of another kind";
  EXPECT_EQ(board.TryMove(3, 1).outcome, Outcome::Refused) << "[B B] is full at two";
}

}  // namespace

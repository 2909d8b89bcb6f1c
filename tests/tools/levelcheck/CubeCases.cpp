// Which blocks hold which under the game's probe, and whether a cube can be cleared.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleCubeChecker.h"

using levelcheck::CubeReport;
using levelcheck::PuzzleCubeChecker;

namespace {

content::PuzzleCubeLayout::Block Box(content::PuzzleCubeLayout::Vec3 position, int direction,
                                     content::PuzzleCubeLayout::Vec3 size = {1, 1, 1}) {
  content::PuzzleCubeLayout::Block block;
  block.position = position;
  block.size = size;
  block.direction = direction;
  return block;
}

content::PuzzleCubeLayout Cube(std::vector<content::PuzzleCubeLayout::Block> blocks) {
  content::PuzzleCubeLayout cube;
  cube.name = "test";
  cube.characterRoot = {0, 0, 10};
  cube.blocks = std::move(blocks);
  return cube;
}

constexpr int kRight = 0, kLeft = 1, kUp = 2;

TEST(CubeChecker, BlockMovingAwayLeavesFirstThenTheOneBehindIt) {
  // P moves towards Q, Q moves away from P.
  const auto cube = Cube({Box({0, 0, 0}, kRight), Box({1, 0, 0}, kRight)});
  const PuzzleCubeChecker checker;
  EXPECT_EQ(checker.ProbeBlockers(cube, 0), std::vector<int>{1});
  EXPECT_TRUE(checker.ProbeBlockers(cube, 1).empty());
  const CubeReport report = checker.Check(cube);
  EXPECT_TRUE(report.solved);
  EXPECT_EQ(report.freeAtStart, 1);
  EXPECT_EQ(report.rounds, 2);
}

TEST(CubeChecker, TwoBlocksFacingEachOtherCannotLeave) {
  const CubeReport report = PuzzleCubeChecker().Check(Cube({Box({0, 0, 0}, kRight), Box({1, 0, 0}, kLeft)}));
  EXPECT_FALSE(report.solved);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_NE(report.problems[0].find("1 (held by 2), 2 (held by 1)"), std::string::npos) << report.problems[0];
}

struct Reach {
  double distance;  // centre to centre along the way out
  bool blocked;
};

class CubeReach : public testing::TestWithParam<Reach> {};

// The block leaves once it is more than 5 units out; its last probe reaches 5.25 + 0.5 beyond its
// centre, so a unit block whose near face is closer than that still stops it.
TEST_P(CubeReach, BlockFurtherThanTheWayOutDoesNotHold) {
  const auto cube = Cube({Box({0, 0, 0}, kRight), Box({GetParam().distance, 0, 0}, kUp)});
  const PuzzleCubeChecker checker;
  EXPECT_EQ(!checker.ProbeBlockers(cube, 0).empty(), GetParam().blocked);
  EXPECT_EQ(!checker.SweptBlockers(cube, 0).empty(), GetParam().blocked);
  EXPECT_TRUE(checker.Check(cube).problems.empty());
}

INSTANTIATE_TEST_SUITE_P(Distances, CubeReach,
                         testing::Values(Reach{1, true}, Reach{3, true}, Reach{6.2, true}, Reach{6.3, false},
                                         Reach{8, false}));

TEST(CubeChecker, TiltedProbeOfAnOffCentreBarIsCaught) {
  // A long bar far above the cube's centre casts its ray tilted upwards (towards its position +
  // 10 x axis) and meets the block diagonally ahead of it, which its swept box only touches.
  const auto cube = Cube({Box({0, 3, 0}, kRight, {4, 1, 1}), Box({3, 4, 0}, kUp)});
  const PuzzleCubeChecker checker;
  EXPECT_EQ(checker.ProbeBlockers(cube, 0), std::vector<int>{1});
  EXPECT_TRUE(checker.SweptBlockers(cube, 0).empty());
  const CubeReport report = checker.Check(cube);
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0], "block 1 is stopped by block 2, which is beside its way");
}

TEST(CubeChecker, ReportsOverlapsWrongLayerAndBuriedCharacter) {
  auto cube = Cube({Box({0, 0, 0}, kRight), Box({0.5, 0, 0}, kUp)});
  cube.blockLayer = 3;
  cube.characterRoot = {0.2, 0, 0};
  const auto problems = PuzzleCubeChecker().Check(cube).problems;
  const std::vector<std::string> expected = {"BlockLayer is 3; the block probe sees only 7",
                                             "block 1 and block 2 overlap", "the character root lies inside block 1",
                                             "the character root lies inside block 2"};
  EXPECT_EQ(problems, expected);
}

TEST(CubeChecker, ClearsAShellLayerByLayer) {
  // A row of three: the outer ones leave outwards at once, the middle one leaves upwards after
  // the block above it has gone up too.
  const auto cube = Cube({Box({-1, 0, 0}, kLeft), Box({0, 0, 0}, kUp), Box({1, 0, 0}, kRight), Box({0, 1, 0}, kUp)});
  const CubeReport report = PuzzleCubeChecker().Check(cube);
  EXPECT_TRUE(report.solved);
  EXPECT_EQ(report.blocks, 4);
  EXPECT_EQ(report.freeAtStart, 3);
  EXPECT_EQ(report.rounds, 2);
}

}  // namespace

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "sorting/BoardArrangement.h"

namespace {

using Scripts::Game::Sorting::BoardArrangement;
using Points = std::vector<glm::vec2>;

// The rows of an arrangement, top to bottom: how many containers each holds.
std::vector<int> RowsOf(const Points& points) {
  std::vector<int> rows;
  float y = 1e9f;
  for (const glm::vec2& p : points) {
    if (p.y != y) rows.push_back(0);
    y = p.y;
    ++rows.back();
  }
  return rows;
}

// After the designer's points come rows of every count, as even as they can be with the longer
// ones on top, each centred, at the designer's spacing, in the containers' order.
TEST(BoardArrangementTest, CandidatesAreTheDesignedLayoutThenEvenCentredRows) {
  const Points designed{{-24, 19}, {-8, 19}, {8, 19}, {24, 19}, {-16, -19}, {0, -19}, {16, -19}};
  const auto candidates = BoardArrangement::Candidates(designed, {16, 38});
  ASSERT_EQ(candidates.size(), 8u);
  EXPECT_EQ(candidates[0], designed);
  const std::vector<std::vector<int>> rows = {{7}, {4, 3}, {3, 2, 2}, {2, 2, 2, 1}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const Points& grid = candidates[i + 1];
    ASSERT_EQ(grid.size(), 7u);
    EXPECT_EQ(RowsOf(grid), rows[i]);
    glm::vec2 min, max;
    BoardArrangement::Bounds(grid, min, max);
    EXPECT_FLOAT_EQ(min.x + max.x, 0.0f) << "centred";
    EXPECT_FLOAT_EQ(min.y + max.y, 0.0f);
    EXPECT_FLOAT_EQ(max.x - min.x, static_cast<float>(rows[i].front() - 1) * 16.0f);
    EXPECT_FLOAT_EQ(max.y - min.y, static_cast<float>(rows[i].size() - 1) * 38.0f);
    // Left to right within a row, rows from the top.
    for (std::size_t k = 1; k < grid.size(); ++k)
      EXPECT_TRUE(grid[k].y < grid[k - 1].y || grid[k].x > grid[k - 1].x) << k;
  }
  EXPECT_EQ(candidates[2], designed) << "the designer's 4 + 3 is also the two-row grid";
}

TEST(BoardArrangementTest, TheDesignedLayoutStaysUnlessAnotherIsClearlyLarger) {
  EXPECT_EQ(BoardArrangement::Pick({1.0f, 1.1f, 0.5f}), 0u);
  EXPECT_EQ(BoardArrangement::Pick({1.0f, 1.2f, 1.3f}), 2u);
  EXPECT_EQ(BoardArrangement::Pick({1.0f, 1.3f, 1.3f}), 1u) << "a tie goes to fewer rows";
  EXPECT_EQ(BoardArrangement::Pick({}), 0u);
}

}  // namespace

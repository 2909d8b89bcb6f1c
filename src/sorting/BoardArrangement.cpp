/*
 * Builds the placements a level's containers could take, measures them, and chooses one by how
 * large it would show. Candidates and Pick share one order: index 0 is the designed layout, so the
 * scales must be passed in the candidates' order.
 */
#include "sorting/BoardArrangement.h"

#include <algorithm>

namespace Scripts::Game::Sorting {

std::vector<std::vector<glm::vec2>> BoardArrangement::Candidates(const std::vector<glm::vec2>& designed,
                                                                 glm::vec2 spacing) {
  std::vector<std::vector<glm::vec2>> candidates{designed};
  const int count = static_cast<int>(designed.size());
  for (int rows = 1; rows <= count; ++rows) {
    std::vector<glm::vec2>& grid = candidates.emplace_back();
    // Seven containers in 3 rows give shorter 2 and longer 1: rows of 3, 2 and 2, at y of +1, 0
    // and -1 spacings.
    const int shorter = count / rows, longer = count % rows;
    for (int row = 0; row < rows; ++row) {
      const int length = shorter + (row < longer ? 1 : 0);
      const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * spacing.y;
      for (int column = 0; column < length; ++column)
        grid.emplace_back((static_cast<float>(column) - static_cast<float>(length - 1) * 0.5f) * spacing.x, y);
    }
  }
  return candidates;
}

void BoardArrangement::Bounds(const std::vector<glm::vec2>& points, glm::vec2& min, glm::vec2& max) {
  min = max = points.empty() ? glm::vec2(0.0f) : points.front();
  for (const glm::vec2& p : points) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

std::size_t BoardArrangement::Pick(const std::vector<float>& scales, float slack) {
  if (scales.empty()) return 0;
  const auto best = std::max_element(scales.begin(), scales.end());
  // With a slack of 0.15 and a designed scale of 10, another must exceed 11.5. Among equal largest
  // scales the earliest wins, the one with fewer rows.
  return *best > scales.front() * (1.0f + slack) ? static_cast<std::size_t>(best - scales.begin()) : 0;
}

}  // namespace Scripts::Game::Sorting

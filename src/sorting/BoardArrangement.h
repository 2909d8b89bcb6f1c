#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Scripts::Game::Sorting {

// Where a level's containers may stand: the designer's layout for their count, or rows of the
// same spacing, from one long row to a column. The board takes whichever shows the containers
// largest in the window's free part, so a wide window gets long rows and a portrait one rows that
// fill its width. Containers keep their order: row by row from the top, left to right.
class BoardArrangement {
 public:
  // The designer's points first, then one arrangement per row count (1 to the container count);
  // rows as even as can be, the longer ones on top, each centred.
  static std::vector<std::vector<glm::vec2>> Candidates(const std::vector<glm::vec2>& designed, glm::vec2 spacing);
  // The rectangle of the points.
  static void Bounds(const std::vector<glm::vec2>& points, glm::vec2& min, glm::vec2& max);
  // The index of the candidate with the largest scale; the first (the designer's) unless another
  // is larger by more than `slack` (a fraction), so that the designed look stays unless another
  // arrangement gives a finger clearly larger containers.
  static std::size_t Pick(const std::vector<float>& scales, float slack = 0.15f);
};

}  // namespace Scripts::Game::Sorting

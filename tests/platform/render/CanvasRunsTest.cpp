/*
 * Checks how CanvasRuns batches textured triangles into runs, without opening a window or drawing.
 * Runs() turns a list of rectangles into triangles, merges them and sums the result up as text,
 * which the first test compares with a table of layouts. The second test reads the merged vertices
 * themselves, using the draw index that Runs() stores in each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/CanvasRuns.h"

namespace {

struct Draw {
  unsigned texture;
  glm::vec4 rect;  // x, y, w, h
};

// Adds each rectangle as two triangles and returns the runs' textures with their quad counts,
// e.g. "1x2 2x2".
std::string Runs(const std::vector<Draw>& draws, std::vector<engine::CanvasVertex>* stream = nullptr) {
  engine::CanvasRuns runs;
  for (size_t i = 0; i < draws.size(); ++i) {
    const glm::vec4& r = draws[i].rect;
    const auto tag = static_cast<float>(i);  // which draw a vertex came from, in u
    const engine::CanvasVertex bl{r.x, r.y, tag, 0, 255, 255, 255, 255, 0},
        br{r.x + r.z, r.y, tag, 0, 255, 255, 255, 255, 0}, tr{r.x + r.z, r.y + r.w, tag, 0, 255, 255, 255, 255, 0},
        tl{r.x, r.y + r.w, tag, 0, 255, 255, 255, 255, 0};
    // Both triangles share the bl to tr diagonal, so a rectangle adds six vertices; the division
    // by 6 below and the stride of 6 in the order test rely on this.
    runs.Add(draws[i].texture, bl, br, tr);
    runs.Add(draws[i].texture, bl, tr, tl);
  }
  std::vector<engine::CanvasRuns::Run> list;
  const auto& merged = runs.Merge(&list);
  // The copy outlives runs, which is destroyed on return.
  if (stream) *stream = merged;
  std::string out;
  for (const auto& run : list)
    out.append(out.empty() ? "" : " ")
        .append(std::to_string(run.texture))
        .append("x")
        .append(std::to_string(run.count / 6));
  return out;
}

TEST(CanvasRuns, GroupsTexturesWhereNothingBetweenOverlaps) {
  const struct {
    const char* what;
    std::vector<Draw> draws;
    const char* runs;
  } cases[] = {
      {"one texture", {{1, {0, 0, 10, 10}}, {1, {20, 0, 10, 10}}}, "1x2"},
      {"plate and icon per item, items apart",
       {{1, {0, 0, 50, 50}},
        {2, {5, 5, 40, 40}},
        {1, {60, 0, 50, 50}},
        {2, {65, 5, 40, 40}},
        {1, {120, 0, 50, 50}},
        {2, {125, 5, 40, 40}}},
       "1x3 2x3"},
      {"an icon under a later plate keeps its place",
       {{1, {0, 0, 50, 50}}, {2, {5, 5, 40, 40}}, {1, {30, 30, 50, 50}}},
       "1x1 2x1 1x1"},
      {"edges that only touch do not overlap",
       {{1, {0, 0, 10, 10}}, {2, {10, 0, 10, 10}}, {1, {20, 0, 10, 10}}},
       "1x2 2x1"},
      {"text over a button, then another button elsewhere",
       {{1, {0, 0, 100, 40}}, {3, {10, 10, 80, 20}}, {1, {0, 100, 100, 40}}, {3, {10, 110, 80, 20}}},
       "1x2 3x2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(c.draws), c.runs) << c.what;
}

// Within the merged stream each draw's triangles stay together and in the order they came.
TEST(CanvasRuns, KeepsTheOrderOfDrawsWithinARun) {
  std::vector<engine::CanvasVertex> stream;
  // Draw 3 spans x 40 to 50 and only touches draw 1 at x = 50, so it can still join the texture 1
  // run ahead of it.
  Runs({{1, {0, 0, 10, 10}}, {2, {50, 0, 10, 10}}, {1, {20, 0, 10, 10}}, {1, {40, 0, 10, 10}}}, &stream);
  std::vector<float> order;
  // The first vertex of each six names its draw.
  for (size_t i = 0; i < stream.size(); i += 6) order.push_back(stream[i].u);
  EXPECT_EQ(order, (std::vector<float>{0, 2, 3, 1}));
}

}  // namespace

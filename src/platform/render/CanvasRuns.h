#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// One corner of a 2D triangle as the canvas shader reads it.
struct CanvasVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
  float grey;
};

// The triangles of a 2D pass grouped into runs of one texture, each run one draw call. A
// triangle joins the latest run of its texture when nothing in the runs after that one overlaps
// it, so the picture is the same as drawing every triangle in order (later triangles still
// cover earlier ones wherever they overlap), but interleaved sprites of two textures (the plate
// and the icon of every pad item) take two draw calls instead of two per item.
class CanvasRuns {
 public:
  struct Run {
    unsigned texture = 0;
    size_t first = 0;  // in vertices of the merged stream
    size_t count = 0;
  };

  // Adds a triangle drawn with `texture`.
  void Add(unsigned texture, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c);
  bool empty() const { return used_ == 0; }
  // Every vertex, run after run, and where each run lies in that stream; valid until Clear().
  const std::vector<CanvasVertex>& Merge(std::vector<Run>* runs);
  void Clear();

 private:
  static constexpr size_t kLookBack = 24;  // runs searched back for one of the same texture
  struct Pending {
    unsigned texture = 0;
    std::vector<CanvasVertex> vertices;
    std::vector<glm::vec4> boxes;  // (x0, y0, x1, y1) around what the run covers
    glm::vec4 bounds{0.0f};        // around every box
  };
  Pending& RunFor(unsigned texture, const glm::vec4& box);
  static bool Overlaps(const Pending& run, const glm::vec4& box);

  std::vector<Pending> runs_;  // the first used_ are live; the rest keep their memory for reuse
  size_t used_ = 0;
  std::vector<CanvasVertex> merged_;
};

}  // namespace engine

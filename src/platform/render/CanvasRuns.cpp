/*
 * Batches 2D triangles by texture. Add works out a triangle's box, RunFor picks the run it joins
 * or opens a new one, and the box is then recorded there so later triangles can be tested against
 * it. Merge lays the live runs end to end and has to come before Clear, which frees their slots
 * for reuse.
 */
#include "platform/render/CanvasRuns.h"

#include <algorithm>

namespace engine {

namespace {

bool Apart(const glm::vec4& a, const glm::vec4& b) { return a.x >= b.z || b.x >= a.z || a.y >= b.w || b.y >= a.w; }

// Shared edges count here but not in Apart, so neighbours can merge their boxes without counting
// as overlapping.
bool Touching(const glm::vec4& a, const glm::vec4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }

glm::vec4 Union(const glm::vec4& a, const glm::vec4& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

}  // namespace

bool CanvasRuns::Overlaps(const Pending& run, const glm::vec4& box) {
  if (Apart(run.bounds, box)) return false;
  return std::any_of(run.boxes.begin(), run.boxes.end(), [&](const glm::vec4& b) { return !Apart(b, box); });
}

CanvasRuns::Pending& CanvasRuns::RunFor(unsigned texture, const glm::vec4& box) {
  for (size_t i = used_, searched = 0; i-- > 0 && searched < kLookBack; ++searched) {
    // The texture is tested before the overlap: joining a run appends to it, so covering that
    // run's own triangles keeps the order.
    if (runs_[i].texture == texture) return runs_[i];
    if (Overlaps(runs_[i], box)) break;
  }
  if (used_ == runs_.size()) runs_.emplace_back();
  Pending& run = runs_[used_++];
  run.texture = texture;
  run.vertices.clear();
  run.boxes.clear();
  run.bounds = box;
  return run;
}

void CanvasRuns::Add(unsigned texture, const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c) {
  const glm::vec4 box(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                      std::max({a.y, b.y, c.y}));
  Pending& run = RunFor(texture, box);
  run.vertices.insert(run.vertices.end(), {a, b, c});
  // The pieces of one sprite touch each other: they share a box, which keeps the lists short.
  if (!run.boxes.empty() && Touching(run.boxes.back(), box)) {
    // The joined box may take in ground that neither covers; that can only cost an extra run,
    // never a wrong order.
    run.boxes.back() = Union(run.boxes.back(), box);
  } else {
    run.boxes.push_back(box);
  }
  run.bounds = Union(run.bounds, box);
}

const std::vector<CanvasVertex>& CanvasRuns::Merge(std::vector<Run>* runs) {
  merged_.clear();
  runs->clear();
  for (size_t i = 0; i < used_; ++i) {
    runs->push_back({runs_[i].texture, merged_.size(), runs_[i].vertices.size()});
    merged_.insert(merged_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
  }
  return merged_;
}

void CanvasRuns::Clear() { used_ = 0; }

}  // namespace engine

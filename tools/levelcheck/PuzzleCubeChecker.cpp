/*
 * Decides whether a cube of sliding blocks can be cleared. Check first rejects bad geometry, then
 * finds for each block which others stop it, once by the game's ray and once by the swept box, and
 * demands that both agree. Only then does it remove free blocks in rounds until the cube is empty
 * or the rest hold each other. Blockers are computed once with all blocks in place, and later
 * rounds only ask which of them are gone.
 */
#include "PuzzleCubeChecker.h"

#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

using Vec3 = content::PuzzleCubeLayout::Vec3;
// Slack for rounding, so that boxes whose faces just touch do not count as overlapping.
constexpr double kEpsilon = 1e-9;

// The displacements after each frame's advance until the block is past the leave distance.
std::vector<double> Advances() {
  std::vector<double> steps;
  // One frame moves the block 15 / 60 = 0.25 units. The 20th step gives exactly 5, which is not
  // past the leave distance, so the list has 21 entries and ends at 5.25.
  const double step = PuzzleCubeChecker::kSpeed / PuzzleCubeChecker::kFramesPerSecond;
  for (int k = 1;; ++k) {
    steps.push_back(step * k);
    if (step * k > PuzzleCubeChecker::kLeaveDistance) break;
  }
  return steps;
}

bool Inside(const Vec3& p, const content::PuzzleCubeLayout::Block& box) {
  for (int k = 0; k < 3; ++k) {
    if (std::abs(p[k] - box.position[k]) >= box.size[k] / 2 - kEpsilon) return false;
  }
  return true;
}

// Whether the ray from `origin` along unit `dir` meets `box` within `length` (slab test).
bool RayHits(const Vec3& origin, const Vec3& dir, double length, const content::PuzzleCubeLayout::Block& box) {
  // The part of the ray still inside all slabs so far runs from near to far. Each axis can only
  // shrink it, and once it is empty the ray misses the box.
  double near = 0;
  double far = length;
  for (int k = 0; k < 3; ++k) {
    const double lo = box.position[k] - box.size[k] / 2;
    const double hi = box.position[k] + box.size[k] / 2;
    // A ray parallel to this slab never crosses its faces, and dividing by dir would blow up. It
    // can hit only if it starts between them.
    if (std::abs(dir[k]) < kEpsilon) {
      if (origin[k] <= lo || origin[k] >= hi) return false;
      continue;
    }
    double t1 = (lo - origin[k]) / dir[k];
    double t2 = (hi - origin[k]) / dir[k];
    // With a negative direction the ray meets the high face first.
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return false;
  }
  return true;
}

// Whether two boxes share some volume (touching faces do not count).
bool Overlap(const Vec3& centerA, const Vec3& sizeA, const content::PuzzleCubeLayout::Block& b) {
  for (int k = 0; k < 3; ++k) {
    // Boxes are apart if one axis separates them. Two unit blocks with centres 1 apart touch
    // without overlapping.
    if (std::abs(centerA[k] - b.position[k]) >= (sizeA[k] + b.size[k]) / 2 - kEpsilon) return false;
  }
  return true;
}

// Messages count blocks from 1, the code from 0.
std::string Number(int i) { return "block " + std::to_string(i + 1); }

}  // namespace

std::vector<int> PuzzleCubeChecker::ProbeBlockers(const content::PuzzleCubeLayout& cube, int i) const {
  const auto& block = cube.blocks[static_cast<std::size_t>(i)];
  const Vec3 axis = content::PuzzleCubeLayout::Axis(block.direction);
  double halfSize = 0;
  // The axis has a single non-zero component, so the sum picks the block's size along its
  // direction.
  for (int k = 0; k < 3; ++k) halfSize += std::abs(axis[k]) * block.size[k];
  halfSize /= 2;
  std::vector<int> hit;
  for (double advance : Advances()) {
    Vec3 origin;
    Vec3 dir;
    double norm = 0;
    for (int k = 0; k < 3; ++k) {
      origin[k] = block.position[k] + advance * axis[k];
      // The target point itself serves as the direction, which causes the tilt. A block at (1, 0,
      // 0) moving along y has its origin at (1, 0.25, 0) after one frame and dir (1, 10.25, 0),
      // leaning slightly towards x.
      dir[k] = origin[k] + 10 * axis[k];
      norm += dir[k] * dir[k];
    }
    norm = std::sqrt(norm);
    for (auto& d : dir) d /= norm;
    for (int j = 0; j < static_cast<int>(cube.blocks.size()); ++j) {
      const auto& other = cube.blocks[static_cast<std::size_t>(j)];
      if (j == i || Inside(origin, other)) continue;
      // Several frames can hit the same block; it is listed once.
      if (RayHits(origin, dir, halfSize, other) && std::find(hit.begin(), hit.end(), j) == hit.end()) hit.push_back(j);
    }
  }
  // Check searches this list with binary_search, which needs it sorted.
  std::sort(hit.begin(), hit.end());
  return hit;
}

std::vector<int> PuzzleCubeChecker::SweptBlockers(const content::PuzzleCubeLayout& cube, int i) const {
  const auto& block = cube.blocks[static_cast<std::size_t>(i)];
  const Vec3 axis = content::PuzzleCubeLayout::Axis(block.direction);
  const double travel = Advances().back();
  Vec3 center = block.position;
  Vec3 size = block.size;
  for (int k = 0; k < 3; ++k) {
    // Stretches the box over the whole way. A unit block at 0 moving 5.25 along x gets centre
    // 2.625 and size 6.25, covering -0.5 to 5.75.
    center[k] += axis[k] * travel / 2;
    size[k] += std::abs(axis[k]) * travel;
  }
  std::vector<int> crossed;
  for (int j = 0; j < static_cast<int>(cube.blocks.size()); ++j) {
    // Indices are added in rising order, so this list is already sorted for Check.
    if (j != i && Overlap(center, size, cube.blocks[static_cast<std::size_t>(j)])) crossed.push_back(j);
  }
  return crossed;
}

CubeReport PuzzleCubeChecker::Check(const content::PuzzleCubeLayout& cube) const {
  CubeReport report;
  const int n = static_cast<int>(cube.blocks.size());
  report.blocks = n;
  if (n == 0) report.problems.push_back("has no blocks");
  if (cube.blockLayer != kBlockLayer)
    report.problems.push_back("BlockLayer is " + std::to_string(cube.blockLayer) + "; the block probe sees only " +
                              std::to_string(kBlockLayer));
  for (int i = 0; i < n; ++i) {
    const auto& a = cube.blocks[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < n; ++j) {
      if (Overlap(a.position, a.size, cube.blocks[static_cast<std::size_t>(j)]))
        report.problems.push_back(Number(i) + " and " + Number(j) + " overlap");
    }
    if (Inside(cube.characterRoot, a)) report.problems.push_back("the character root lies inside " + Number(i));
  }
  // The later steps assume blocks that do not overlap, so bad geometry ends the check here.
  if (!report.problems.empty()) return report;

  std::vector<std::vector<int>> blockers(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto probed = ProbeBlockers(cube, i);
    const auto swept = SweptBlockers(cube, i);
    for (int j : swept) {
      if (!std::binary_search(probed.begin(), probed.end(), j))
        report.problems.push_back(Number(i) + " would slide through " + Number(j));
    }
    for (int j : probed) {
      if (!std::binary_search(swept.begin(), swept.end(), j))
        report.problems.push_back(Number(i) + " is stopped by " + Number(j) + ", which is beside its way");
    }
    // Moving empties probed, so this must come after both comparisons.
    blockers[static_cast<std::size_t>(i)] = std::move(probed);
  }
  if (!report.problems.empty()) return report;

  // Peel: each round removes every block that nothing resting holds.
  std::vector<bool> gone(static_cast<std::size_t>(n), false);
  int left = n;
  while (left > 0) {
    std::vector<int> leaving;
    for (int i = 0; i < n; ++i) {
      // Blocks are marked gone only after this loop, so a block freed by this round waits for the
      // next one.
      if (gone[static_cast<std::size_t>(i)]) continue;
      const auto& held = blockers[static_cast<std::size_t>(i)];
      if (std::none_of(held.begin(), held.end(), [&](int j) { return !gone[static_cast<std::size_t>(j)]; }))
        leaving.push_back(i);
    }
    if (leaving.empty()) break;
    if (report.rounds == 0) report.freeAtStart = static_cast<int>(leaving.size());
    ++report.rounds;
    for (int i : leaving) gone[static_cast<std::size_t>(i)] = true;
    // Must be stored before the insert: rounds of 3 and 2 blocks start at 0 and 3.
    report.roundStarts.push_back(static_cast<int>(report.clearing.size()));
    report.clearing.insert(report.clearing.end(), leaving.begin(), leaving.end());
    left -= static_cast<int>(leaving.size());
  }
  if (left > 0) {
    std::string stuck;
    for (int i = 0; i < n; ++i) {
      if (gone[static_cast<std::size_t>(i)]) continue;
      // The peel stopped because every remaining block has a blocker that is still there, so a
      // holder is always found. The first one is enough for the message.
      int holder = -1;
      for (int j : blockers[static_cast<std::size_t>(i)]) {
        if (!gone[static_cast<std::size_t>(j)]) {
          holder = j;
          break;
        }
      }
      stuck += (stuck.empty() ? "" : ", ") + std::to_string(i + 1) + " (held by " + std::to_string(holder + 1) + ")";
    }
    report.problems.push_back("cannot be cleared: " + std::to_string(left) +
                              " blocks hold each other and can never leave: " + stuck);
    return report;
  }
  report.solved = true;
  return report;
}

}  // namespace levelcheck

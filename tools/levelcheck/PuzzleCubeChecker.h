#pragma once

#include <string>
#include <vector>

#include "content/PuzzleCubeLayout.h"

namespace levelcheck {

// The verdict on one puzzle cube.
struct CubeReport {
  int blocks = 0;
  int freeAtStart = 0;  // blocks that can leave at once
  int rounds = 0;       // waves of removal when every free block leaves at once: the longest chain
  bool solved = false;
  std::vector<int> clearing;     // a tap order that clears the cube: block indices, round by round
  std::vector<int> roundStarts;  // where each round begins in `clearing`
  std::vector<std::string> problems;
};

// Checks a cube under the game's own probe. A tapped block advances 15 units per second along its
// direction; after each frame's advance (60 frames per second) it casts a ray of half its size
// along the axis from its centre, tilted as the game tilts it (towards local position + 10 x axis),
// against resting blocks, ignoring a block the ray starts in; a hit sends it back, and once it is
// more than 5 units from its start it has left. Removing a block never blocks another, so removing
// free blocks until none is left decides whether the cube can be cleared.
//
// It also asks that the probe agree with the block's swept box: a resting block that the swept
// box crosses but the ray misses would be passed through on screen, and one the ray hits outside
// the swept box would stop the block by something beside its way.
class PuzzleCubeChecker {
 public:
  static constexpr int kBlockLayer = 7;
  static constexpr double kSpeed = 15;
  static constexpr double kFramesPerSecond = 60;
  static constexpr double kLeaveDistance = 5;

  CubeReport Check(const content::PuzzleCubeLayout& cube) const;

  // Indices of the blocks that the ray of block i hits on its way out, each assumed resting.
  std::vector<int> ProbeBlockers(const content::PuzzleCubeLayout& cube, int i) const;
  // Indices of the blocks that the box of block i crosses on its way out.
  std::vector<int> SweptBlockers(const content::PuzzleCubeLayout& cube, int i) const;
};

}  // namespace levelcheck

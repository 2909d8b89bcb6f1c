#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

// A puzzle cube template as data, in the cube root's space (the root has scale 1):
// {"Name", "BlockLayer": 7, "CharacterRoot": {"Position": [x, y, z], "Scale": s},
//  "Blocks": [ {"Position": [x, y, z], "Size": [sx, sy, sz], "Direction": "Right"}, ... ]}.
// A block is a box centred on Position with edge lengths Size (its node's local scale, over a
// unit box collider), with no rotation of its own; Direction is a member name of the block's
// direction (Right, Left, Up, Down, Forward, Back).
struct PuzzleCubeLayout {
  using Vec3 = std::array<double, 3>;
  struct Block {
    Vec3 position{};
    Vec3 size{1, 1, 1};
    int direction = 0;  // 0 Right (+x), 1 Left (-x), 2 Up (+y), 3 Down (-y), 4 Forward (+z), 5 Back (-z)
  };

  std::string name;
  int blockLayer = 7;
  Vec3 characterRoot{};
  double characterScale = 1;
  std::vector<Block> blocks;

  static PuzzleCubeLayout Load(const std::filesystem::path& file);
  // The unit vector of a direction.
  static Vec3 Axis(int direction);
};

}  // namespace content

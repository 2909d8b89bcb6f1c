#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The bounds of every designer file the game reads (catalogue, level list, container layouts,
// puzzle cubes, character designs and their animation, stage layouts, the sorting board, sprite
// sidecars), in one place. Each is far beyond what the shipped data needs and small enough that
// a file at the bound still loads in a moment and in a few megabytes. A file past a bound is
// refused as one that does not parse is ("FILE: FIELD: expected at most ..."), so every reader
// keeps its own fallback. docs/reliability.md lists them with the shipped files' largest values.
struct DataLimits {
  // Bytes of one designer JSON file (the largest shipped one is about 25 KB).
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
  // Bytes of a sprite's sidecar file (its borders: four numbers).
  static constexpr std::uintmax_t kMaxSidecarBytes = 4 * 1024;
  // Elements of any one list or members of any one object (the largest shipped list has 60).
  static constexpr std::size_t kMaxElements = 4096;
  // Nesting of lists and objects in a document (character designs reach 18).
  static constexpr int kMaxDepth = 64;
  // Parts of one character figure, counted over the whole tree (the largest has 57), and how
  // deep parts may nest under each other.
  static constexpr std::size_t kMaxFigureParts = 256;
  static constexpr int kMaxPartNesting = 24;
  // Blocks of one puzzle cube (the largest has 60); the checker's work grows with their square.
  static constexpr std::size_t kMaxCubeBlocks = 1000;
  // Creatures one sorting container may hold: its capacity, at most the slots its layout draws.
  static constexpr int kMaxContainerCapacity = 16;
  // Cells of a stage, containers of a layout.
  static constexpr int kMaxStageCells = 32;
  static constexpr int kMaxContainers = 64;
  // Placements, sizes and times: far beyond any figure, stage or board, well inside a float.
  static constexpr float kMaxCoordinate = 1.0e4f;
};

}  // namespace engine

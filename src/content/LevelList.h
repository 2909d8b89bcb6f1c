#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// One sorting level as written in the level list: kinds are kept as written, so that the
// checker can name an unknown one.
struct LevelEntry {
  std::string previewName;
  bool hasReward = false;
  std::string reward = "None";
  std::vector<std::vector<std::string>> containers;  // each bottom creature first
  int fewestMoves = 0;                               // the fewest moves that win; 0 when not written
  std::vector<std::string> problems;                 // fields that are missing or of the wrong type
};

// The level list: {"levelData": [ {LevelPreviewName, HasReward, RewardCharacterType,
// FewestMoves (optional), ContainerData: [ {TibblesType: [kind, ...]}, ... ]}, ... ]}.
class LevelList {
 public:
  static LevelList Load(const std::filesystem::path& file);

  std::vector<LevelEntry> levels;
};

}  // namespace content

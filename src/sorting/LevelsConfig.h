#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sorting/LevelData.h"

namespace content {
class LevelList;
}

namespace Scripts::UI::LevelProgression::Configs {

// The ordered list of sorting levels; a level's position is its 0-based index, shown to the
// player as index + 1. Read from the designer's level list ("LevelsConfig") by the same reader
// that the level checker uses.
class LevelsConfig {
 public:
  static constexpr const char* kResourceName = "LevelsConfig";

  // The level list of the resources; an unreadable list logs why and gives no levels.
  static std::shared_ptr<LevelsConfig> Load(const std::string& resourceName = kResourceName);
  // Levels from the shared reader's entries. Unknown kinds are logged and left out.
  static std::shared_ptr<LevelsConfig> FromList(const content::LevelList& list);

  std::vector<struct LevelData> levelData;

  const std::vector<struct LevelData>& LevelData() const { return levelData; }
  int Count() const { return static_cast<int>(levelData.size()); }

  // The level at `level`, wrapping around past the end (level mod count). With no levels at
  // all it gives an empty level, so a broken list shows an empty puzzle instead of crashing.
  const struct LevelData& GetLevelData(int level) const;
  // The level at `level` when it lies in the list (the caller tests HasReward), else null.
  bool TryGetRewardOnLevel(int level, const struct LevelData*& data) const;

  // The current level index for a stored "SortingLevel": the stored value when it is a valid
  // index, 0 otherwise.
  int CurrentLevelIndex(int stored) const;
  // The same rule applied to the player's stored progress.
  int CurrentLevelIndex() const;
  // What "SortingLevel" becomes once `level` is completed: the next index, or 0 after the last.
  int LevelAfter(int level) const;
  // The index of the first level from `from` on that has a reward; -1 when none has.
  int NextRewardLevel(int from) const;
  // The level that rewards `kind`: the first from `from` on that gives it, else the first that
  // gives it at all; -1 when none does.
  int LevelRewarding(CharacterType kind, int from) const;
};

}  // namespace Scripts::UI::LevelProgression::Configs

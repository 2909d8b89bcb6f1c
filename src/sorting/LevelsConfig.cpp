/*
 * Builds the level list from its JSON resource and answers questions about level indexes. Load
 * finds and reads the file and hands the entries to FromList, which converts them in order, so an
 * entry's position becomes its level index. The lookups differ in how they treat an index outside
 * the list: some wrap or fall back to the first level, others report that there is none.
 */
#include "sorting/LevelsConfig.h"

#include <algorithm>

#include "app/Progress.h"
#include "content/DataError.h"
#include "content/LevelList.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Scripts::UI::LevelProgression::Configs {

namespace {

// An unknown name still yields an entry, None, so one bad name does not cost the level its other
// creatures. The log counts levels from 1: index 4 is reported as level 5.
CharacterType KindOrNone(const std::string& name, int levelIndex) {
  if (const auto kind = ParseCharacterType(name)) return *kind;
  engine::DebugLog("Level " + std::to_string(levelIndex + 1) + ": unknown kind '" + name + "' left out");
  return CharacterType::None;
}

struct LevelData ToLevel(const content::LevelEntry& entry, int index) {
  for (const auto& problem : entry.problems) engine::DebugLog("Level " + std::to_string(index + 1) + ": " + problem);
  struct LevelData level;
  level.LevelPreviewName = entry.previewName;
  level.HasReward = entry.hasReward;
  level.RewardCharacterType = KindOrNone(entry.reward, index);
  level.FewestMoves = entry.fewestMoves;
  for (const auto& kinds : entry.containers) {
    containerData container;
    for (const auto& kind : kinds) container.TibblesType.push_back(KindOrNone(kind, index));
    level.ContainerData.push_back(std::move(container));
  }
  return level;
}

}  // namespace

std::shared_ptr<LevelsConfig> LevelsConfig::FromList(const content::LevelList& list) {
  auto config = std::make_shared<LevelsConfig>();
  for (std::size_t i = 0; i < list.levels.size(); ++i)
    config->levelData.push_back(ToLevel(list.levels[i], static_cast<int>(i)));
  return config;
}

std::shared_ptr<LevelsConfig> LevelsConfig::Load(const std::string& resourceName) {
  const auto file = engine::Resources::Get().Resolve(resourceName, {".json"});
  if (!file) {
    engine::DebugLog("The level list " + resourceName + " was not found");
    // Both failures return an empty config and not null, so callers can use the result without a
    // test.
    return std::make_shared<LevelsConfig>();
  }
  try {
    return FromList(content::LevelList::Load(*file));
  } catch (const content::DataError& e) {
    engine::DebugLog(std::string("The level list cannot be read: ") + e.what());
    return std::make_shared<LevelsConfig>();
  }
}

const struct LevelData& LevelsConfig::GetLevelData(int level) const {
  // Static, because a reference to it is returned. `struct` is needed here, since inside the class
  // plain LevelData names the member function.
  static const struct LevelData kEmpty;
  if (levelData.empty() || level < 0) return levelData.empty() ? kEmpty : levelData.front();
  // With 10 levels, 12 gives index 2; a negative level was already answered with the first one, so
  // the cast is sound.
  return levelData[static_cast<std::size_t>(level) % levelData.size()];
}

bool LevelsConfig::TryGetRewardOnLevel(int level, const struct LevelData*& data) const {
  data = nullptr;
  if (level < 0 || level >= Count()) return false;
  // Points into levelData, so it holds only until that vector changes.
  data = &levelData[static_cast<std::size_t>(level)];
  return true;
}

// With 10 levels a stored 10 gives 0, as does a value left over from a longer list.
int LevelsConfig::CurrentLevelIndex(int stored) const { return stored >= 0 && stored < Count() ? stored : 0; }

int LevelsConfig::CurrentLevelIndex() const { return CurrentLevelIndex(Progress::Get().SortingLevel()); }

int LevelsConfig::LevelAfter(int level) const { return level + 1 < Count() ? level + 1 : 0; }

int LevelsConfig::NextRewardLevel(int from) const {
  for (int k = std::max(from, 0); k < Count(); ++k)
    if (levelData[static_cast<std::size_t>(k)].HasReward) return k;
  return -1;
}

// If levels 2 and 7 give the kind, from 5 finds 7, while from 8 passes both and returns 2,
// remembered in `first`.
int LevelsConfig::LevelRewarding(CharacterType kind, int from) const {
  int first = -1;
  for (int k = 0; k < Count(); ++k) {
    const struct LevelData& level = levelData[static_cast<std::size_t>(k)];
    if (!level.HasReward || level.RewardCharacterType != kind) continue;
    if (k >= from) return k;
    if (first < 0) first = k;
  }
  return first;
}

}  // namespace Scripts::UI::LevelProgression::Configs

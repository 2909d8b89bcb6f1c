/*
 * Reads the level list with two degrees of strictness. Load throws when the document's outer shape
 * is wrong or the list is empty, but a bad field inside a level becomes a line in that level's
 * problems and reading goes on. One load can thus report on many levels, and a caller must look at
 * problems before relying on an entry.
 */
#include "content/LevelList.h"

#include "content/DataError.h"
#include "content/JsonFile.h"

namespace content {

namespace {

LevelEntry ReadLevel(const nlohmann::json& j) {
  LevelEntry level;
  if (!j.is_object()) {
    level.problems.push_back("is not an object");
    return level;
  }
  // A missing or non-string name stays empty and adds no problem.
  if (j.contains("LevelPreviewName") && j.at("LevelPreviewName").is_string())
    level.previewName = j.at("LevelPreviewName").get<std::string>();
  if (!j.contains("HasReward") || !j.at("HasReward").is_boolean()) {
    level.problems.push_back("HasReward is missing or not true/false");
  } else {
    level.hasReward = j.at("HasReward").get<bool>();
  }
  if (!j.contains("RewardCharacterType") || !j.at("RewardCharacterType").is_string()) {
    level.problems.push_back("RewardCharacterType is missing or not a kind's member name");
  } else {
    level.reward = j.at("RewardCharacterType").get<std::string>();
  }
  // When absent, 0 stays and nothing is reported. A written 0, 1000 or 2.5 is reported and also
  // leaves 0.
  if (j.contains("FewestMoves")) {
    const auto& moves = j.at("FewestMoves");
    if (moves.is_number_integer() && moves.get<long long>() > 0 && moves.get<long long>() < 1000)
      level.fewestMoves = moves.get<int>();
    else
      level.problems.push_back("FewestMoves is not a whole number of moves from 1 to 999");
  }
  if (!j.contains("ContainerData") || !j.at("ContainerData").is_array()) {
    level.problems.push_back("ContainerData is missing or not a list");
    return level;
  }
  std::size_t c = 0;
  for (const auto& container : j.at("ContainerData")) {
    ++c;
    if (!container.is_object() || !container.contains("TibblesType") || !container.at("TibblesType").is_array()) {
      level.problems.push_back("container " + std::to_string(c) + ": TibblesType is missing or not a list");
      // An empty stack holds the place, so container numbers in later messages still match
      // positions in containers: number 3 is index 2.
      level.containers.emplace_back();
      continue;
    }
    std::vector<std::string> kinds;
    for (const auto& kind : container.at("TibblesType")) {
      if (kind.is_string()) {
        kinds.push_back(kind.get<std::string>());
      } else {
        // The bad kind is left out but the rest are kept: ["A", 5, "B"] gives A, B and one
        // problem.
        level.problems.push_back("container " + std::to_string(c) + ": kinds are written by member name, not " +
                                 kind.dump());
      }
    }
    level.containers.push_back(std::move(kinds));
  }
  return level;
}

}  // namespace

LevelList LevelList::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("levelData") || !doc.at("levelData").is_array())
    throw DataError(file.string() + ": expected an object with the list \"levelData\"");
  // The game plays the list round and round: it needs at least one level.
  if (doc.at("levelData").empty())
    throw DataError(file.string() + ": levelData: expected at least one level, got an empty list");
  LevelList list;
  for (const auto& level : doc.at("levelData")) list.levels.push_back(ReadLevel(level));
  return list;
}

}  // namespace content

#pragma once

#include <string>
#include <vector>

#include "content/CharacterType.h"
#include "sorting/containerData.h"

namespace Scripts::UI::LevelProgression::Configs {

// One sorting level: its containers in placement order and the character that winning it
// unlocks, when it has one.
struct LevelData {
  std::string LevelPreviewName;  // kept for the editing tool; the game does not read it
  bool HasReward = false;
  CharacterType RewardCharacterType = CharacterType::None;
  std::vector<containerData> ContainerData;
  int FewestMoves = 0;  // the fewest moves that win it (the level checker proves it); 0 when unknown

  int ContainersCount() const { return static_cast<int>(ContainerData.size()); }
};

}  // namespace Scripts::UI::LevelProgression::Configs

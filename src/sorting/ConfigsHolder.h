#pragma once

#include <memory>
#include <vector>

#include "app/Singleton.h"
#include "content/GameModeType.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "sorting/LevelsConfig.h"

namespace engine {
class UiImage;
class Label;
}  // namespace engine

// What the sorting mode reads from the scene: the level list, the stage interface (shown on
// every stage, hidden in the puzzle), the sorting interface (shown only there), and the images
// and labels that must let a release through to the containers while creatures are carried.
class ConfigsHolder : public Singleton<ConfigsHolder> {
 public:
  using LevelsConfig = Scripts::UI::LevelProgression::Configs::LevelsConfig;

  // designer-set
  std::shared_ptr<const LevelsConfig> levelsProgressionConfig;
  std::vector<engine::Ref<engine::Node>> baseGameInactiveObjects;
  std::vector<engine::Ref<engine::Node>> baseGameActiveObjects;
  std::vector<engine::Ref<engine::UiImage>> blockRaycastImages;
  std::vector<engine::Ref<engine::Label>> blockRaycastTxts;

  // The level list; an empty one while none is set.
  const LevelsConfig& LevelsProgressionConfig() const;

  // On every location load (the map's OnLocationLoading, wired by the scene): the stage
  // interface shows exactly when the mode is not Sorting, the sorting interface exactly when it is.
  void ShowForLocation(GameModeType mode);
  // Makes every listed image and label a pointer target, or lets the pointer through them.
  void SetBlockRaycastTargets(bool targets);
};

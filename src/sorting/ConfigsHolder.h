#pragma once

#include <vector>

#include "app/Singleton.h"
#include "content/GameModeType.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

// The scene-object lists of the sorting mode: the stage interface, shown on every stage and
// hidden in the sorting puzzle, and the sorting interface, shown only there.
class ConfigsHolder : public Singleton<ConfigsHolder> {
 public:
  std::vector<engine::Ref<engine::Node>> baseGameInactiveObjects;  // designer-set
  std::vector<engine::Ref<engine::Node>> baseGameActiveObjects;    // designer-set

  const std::vector<engine::Ref<engine::Node>>& BaseGameInactiveObjects() const { return baseGameInactiveObjects; }
  const std::vector<engine::Ref<engine::Node>>& BaseGameActiveObjects() const { return baseGameActiveObjects; }

  // On every location load (the map's OnLocationLoading, wired by the scene): the stage
  // interface shows exactly when the mode is not Sorting, the sorting interface exactly when it is.
  void ShowForLocation(GameModeType mode) {
    const bool sorting = mode == GameModeType::Sorting;
    for (const auto& node : baseGameInactiveObjects)
      if (node) node->SetActive(!sorting);
    for (const auto& node : baseGameActiveObjects)
      if (node) node->SetActive(sorting);
  }
};

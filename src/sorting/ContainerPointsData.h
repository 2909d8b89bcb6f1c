#pragma once

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace content {
class LayoutList;
}

namespace Scripts::Game::Sorting {

// One container layout: where containers 0, 1, 2, ... of a level with ContainersCount
// containers stand (the world positions of the points).
struct ContainerPointsData {
  static constexpr const char* kResourceName = "SortingLayouts";

  int ContainersCount = 2;
  std::vector<engine::Ref<engine::Node>> ContainerPoints;

  // One layout per entry of the designer's layout list, its points made as nodes
  // ("Layout{count}/Point{i}") under `parent`. An unreadable list logs why and gives none.
  static std::vector<ContainerPointsData> Build(const content::LayoutList& layouts, engine::Node& parent);
  static std::vector<ContainerPointsData> Load(engine::Node& parent, const std::string& resourceName = kResourceName);
};

}  // namespace Scripts::Game::Sorting

/*
 * Turns the designer's layout list into scene nodes and keeps references to them, one record per
 * layout. Load resolves and parses the JSON resource, then hands it to Build, which makes a group
 * node for each layout and a point node for each coordinate triple, in list order. That order
 * carries meaning, because LevelManager picks a record by ContainersCount and stands container i
 * on point i.
 */
#include "sorting/ContainerPointsData.h"

#include "content/DataError.h"
#include "content/LayoutList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace Scripts::Game::Sorting {

std::vector<ContainerPointsData> ContainerPointsData::Build(const content::LayoutList& layouts, engine::Node& parent) {
  std::vector<ContainerPointsData> result;
  engine::Scene& scene = parent.scene();
  for (const auto& layout : layouts.layouts) {
    ContainerPointsData data;
    // The count comes from the list and is not checked against the number of points; LevelManager
    // rejects a layout with too few.
    data.ContainersCount = layout.containersCount;
    engine::Node* group = scene.CreateNode("Layout" + std::to_string(layout.containersCount), &parent);
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
      engine::Node* point = scene.CreateNode("Point" + std::to_string(i), group);
      const auto& p = layout.points[i];
      point->SetLocalPosition({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
      data.ContainerPoints.emplace_back(point);
    }
    result.push_back(std::move(data));
  }
  return result;
}

std::vector<ContainerPointsData> ContainerPointsData::Load(engine::Node& parent, const std::string& resourceName) {
  const auto file = engine::Resources::Get().Resolve(resourceName, {".json"});
  if (!file) {
    engine::DebugLog("The container layouts " + resourceName + " were not found");
    return {};
  }
  // Only DataError ends in an empty result here; any other exception passes on to the caller.
  try {
    return Build(content::LayoutList::Load(*file), parent);
  } catch (const content::DataError& e) {
    engine::DebugLog(std::string("The container layouts cannot be read: ") + e.what());
    return {};
  }
}

}  // namespace Scripts::Game::Sorting

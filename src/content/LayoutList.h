#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace content {

// The container layouts of the sorting mode: {"containerPointsData": [ {ContainersCount,
// ContainerPoints: [[x, y, z], ...]}, ... ]}. The game takes the first layout whose count
// matches a level's container count.
class LayoutList {
 public:
  struct Layout {
    int containersCount = 2;
    std::vector<std::array<double, 3>> points;
  };

  static LayoutList Load(const std::filesystem::path& file);

  // The layout the game would use for `count` containers, or null.
  const Layout* Find(int count) const;

  std::vector<Layout> layouts;
};

}  // namespace content

/*
 * Loads container layouts in file order and looks one up by its count. Loading is all or nothing:
 * the first bad entry throws, and no partial list comes back. Lookup walks the same order, so an
 * earlier layout hides a later one with the same count.
 */
#include "content/LayoutList.h"

#include <string>

#include "content/DataError.h"
#include "content/JsonFile.h"

namespace content {

namespace {
// More containers than any screen shows.
constexpr int64_t kMaxContainers = 64;
}  // namespace

LayoutList LayoutList::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("containerPointsData") || !doc.at("containerPointsData").is_array())
    throw DataError(file.string() + ": expected an object with the list \"containerPointsData\"");
  LayoutList list;
  std::size_t i = 0;
  for (const auto& entry : doc.at("containerPointsData")) {
    const std::string where = file.string() + ": layout " + std::to_string(++i);
    try {
      Layout layout;
      // An entry that leaves the count out keeps the default of 2.
      if (entry.contains("ContainersCount")) {
        const auto& count = entry.at("ContainersCount");
        // The range is tested in 64 bits before narrowing to int, so 4294967298 is refused instead
        // of wrapping to 2.
        if (!count.is_number_integer() || count.get<int64_t>() < 1 || count.get<int64_t>() > kMaxContainers)
          throw DataError(where + ": ContainersCount: expected a whole number from 1 to " +
                          std::to_string(kMaxContainers) + ", got " + count.dump());
        layout.containersCount = count.get<int>();
      }
      // A missing list or a coordinate that is not a number throws from the JSON library; the
      // handler below adds the layout's number, counted from 1.
      for (const auto& point : entry.at("ContainerPoints")) {
        if (!point.is_array() || point.size() != 3) throw DataError(where + ": a point is three numbers");
        layout.points.push_back({point[0].get<double>(), point[1].get<double>(), point[2].get<double>()});
      }
      list.layouts.push_back(std::move(layout));
    } catch (const nlohmann::json::exception& e) {
      throw DataError(where + ": " + e.what());
    }
  }
  return list;
}

const LayoutList::Layout* LayoutList::Find(int count) const {
  for (const auto& layout : layouts) {
    if (layout.containersCount == count) return &layout;
  }
  return nullptr;
}

}  // namespace content

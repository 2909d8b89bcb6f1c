/*
 * Loads the container layouts and looks one up by container count. Load checks the outer object
 * itself, then passes each entry to ReadLayout, which reports trouble through a JsonReader shared
 * by the whole load. Load tests that reader after each entry and throws at the first failure, so a
 * returned list holds fully read layouts.
 */
#include "content/LayoutList.h"

#include <string>

#include "content/DataError.h"
#include "content/JsonFile.h"
#include "platform/resources/DataLimits.h"
#include "platform/resources/JsonReader.h"

namespace content {

namespace {

using engine::DataLimits;

LayoutList::Layout ReadLayout(const nlohmann::json& entry, const std::string& where, engine::JsonReader& reader) {
  LayoutList::Layout layout;
  if (!entry.is_object()) {
    reader.Fail(where, "an object", entry);
    return layout;
  }
  if (entry.contains("ContainersCount")) {
    // Checked here rather than by the reader so that a fraction names the range too.
    const auto& count = entry.at("ContainersCount");
    // The integer test comes first because get on a string or a list would throw the library's own
    // exception. A count of 2.5 or "3" fails here, with the range in the message.
    if (!count.is_number_integer() || count.get<int64_t>() < 1 || count.get<int64_t>() > DataLimits::kMaxContainers) {
      reader.Fail(where + ".ContainersCount", "a whole number from 1 to " + std::to_string(DataLimits::kMaxContainers),
                  count);
      return layout;
    }
    layout.containersCount = count.get<int>();
  }
  // A missing list becomes null and fails the array test below, so the points are required, while
  // a missing ContainersCount leaves 2.
  const nlohmann::json& points = entry.contains("ContainerPoints") ? entry["ContainerPoints"] : nlohmann::json();
  if (!points.is_array()) {
    reader.Fail(where + ".ContainerPoints", "a list of [x, y, z]", points);
    return layout;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    glm::vec3 p(0.0f);
    if (!reader.Vec3Value(points[i], where + ".ContainerPoints[" + std::to_string(i) + "]", p,
                          -DataLimits::kMaxCoordinate, DataLimits::kMaxCoordinate))
      return layout;
    layout.points.push_back({p.x, p.y, p.z});
  }
  return layout;
}

}  // namespace

LayoutList LayoutList::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("containerPointsData") || !doc.at("containerPointsData").is_array())
    throw DataError(file.string() + ": expected an object with the list \"containerPointsData\"");
  engine::JsonReader reader(file.string());
  LayoutList list;
  const auto& entries = doc.at("containerPointsData");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Layout layout = ReadLayout(entries[i], "containerPointsData[" + std::to_string(i) + "]", reader);
    if (!reader.ok()) throw DataError(reader.error());
    list.layouts.push_back(std::move(layout));
  }
  return list;
}

// With counts 3, 4, 3, Find(3) gives the first entry. The pointer leads into layouts, so changing
// that vector can invalidate it.
const LayoutList::Layout* LayoutList::Find(int count) const {
  for (const auto& layout : layouts) {
    if (layout.containersCount == count) return &layout;
  }
  return nullptr;
}

}  // namespace content

/*
 * Checks a figure's JSON and turns it into FigureData, refusing the whole figure at the first bad
 * field. Parse() reads the kind and side, walks the parts through ReadPart(), which calls itself
 * for children, and then takes the optional icon and animation. The JsonReader passed along holds
 * the error message, while the failure itself travels up as false or an empty result. Optional
 * fields that are absent leave the struct's defaults in place.
 */
#include "content/FigureData.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/resources/DataLimits.h"
#include "platform/resources/JsonReader.h"

namespace {

using json = nlohmann::json;

// Each name stands at the number of its Shape: both lookups below cast between index and
// enumerator, so the order must match.
constexpr std::array<const char*, 7> kShapeNames = {"group", "sphere", "capsule", "box", "cylinder", "cone", "torus"};

// Bounds of placements and sizes: far beyond any figure, well inside a float. Parts nest at most
// kMaxNesting deep, so reading and building a figure never runs deep into the stack, and a figure
// has at most kMaxParts parts in all, so building one (a node and a mesh each) stays quick.
constexpr float kMaxValue = engine::DataLimits::kMaxCoordinate;
constexpr int kMaxNesting = engine::DataLimits::kMaxPartNesting;
constexpr std::size_t kMaxParts = engine::DataLimits::kMaxFigureParts;

bool ReadVec3(const json& part, const char* field, const std::string& where, glm::vec3& out,
              engine::JsonReader& reader) {
  // Tested first because operator[] on a const json with a missing key is undefined behaviour; an
  // absent field leaves out as it was.
  if (!part.contains(field)) return true;
  return reader.Vec3Value(part[field], where + "." + field, out, -kMaxValue, kMaxValue);
}

bool ReadPositive(const json& part, const char* field, const std::string& where, float& out,
                  engine::JsonReader& reader) {
  // A missing field is passed on as null, so it goes through the same check as a value of the
  // wrong type.
  const json& v = part.contains(field) ? part[field] : json();
  if (!reader.FloatValue(v, where + "." + field, out, 0.0f, kMaxValue)) return false;
  if (!(out > 0.0f)) return reader.Fail(where + "." + field, "a number > 0", v);
  return true;
}

bool ReadShapeParameters(const json& j, const std::string& where, FigureData::Part& part, engine::JsonReader& reader) {
  using Shape = FigureData::Shape;
  switch (part.shape) {
    case Shape::Group:
      return true;
    case Shape::Sphere:
      return ReadPositive(j, "radius", where, part.radius, reader);
    case Shape::Capsule:
    case Shape::Cylinder:
    case Shape::Cone:
      return ReadPositive(j, "radius", where, part.radius, reader) &&
             ReadPositive(j, "height", where, part.height, reader);
    case Shape::Box:
      // ReadVec3() accepts an absent field, so a box without a size has to be caught here. The
      // sides are tested afterwards because it also lets negative numbers through.
      if (!j.contains("size")) return reader.Fail(where + ".size", "[x, y, z] with sides > 0", json());
      if (!ReadVec3(j, "size", where, part.size, reader)) return false;
      if (!(part.size.x > 0.0f && part.size.y > 0.0f && part.size.z > 0.0f))
        return reader.Fail(where + ".size", "[x, y, z] with sides > 0", j["size"]);
      return true;
    case Shape::Torus:
      return ReadPositive(j, "major", where, part.major, reader) && ReadPositive(j, "minor", where, part.minor, reader);
  }
  return false;
}

bool ReadColor(const json& j, const char* field, const std::string& where, glm::vec4& out, engine::JsonReader& reader) {
  if (!j.contains(field)) return true;
  auto color = FigureData::ParseColor(j[field]);
  if (!color) return reader.Fail(where + "." + field, "\"#rrggbb\" or [r, g, b(, a)] in 0..1", j[field]);
  out = *color;
  return true;
}

bool ReadMaterial(const json& j, const std::string& where, FigureData::Part& part, engine::JsonReader& reader) {
  // ReadColor() works on four components, so the emission is widened with an alpha that is dropped
  // again at the end.
  glm::vec4 emission(part.emission, 1.0f);
  if (!ReadColor(j, "color", where, part.color, reader) || !ReadColor(j, "emission", where, emission, reader) ||
      !reader.Float(j, "glossiness", part.glossiness, 0.0f, 1.0f, where) ||
      !reader.Bool(j, "collider", part.collider, where))
    return false;
  part.emission = glm::vec3(emission);
  return true;
}

// Reads one part and, depth first, its children. The where argument is the path used in messages,
// such as parts[0].children[2]; depth is 1 for a top-level part; parts is one counter shared by
// the whole figure, so the limit holds for the total and not for each list.
bool ReadPart(const json& j, const std::string& where, int depth, FigureData::Part& part, engine::JsonReader& reader,
              std::size_t& parts) {
  if (!j.is_object()) return reader.Fail(where, "an object", j);
  // Both limits are tested before any field of the part is read, so an oversized tree stops here
  // instead of recursing further.
  if (depth > kMaxNesting) return reader.Fail(where, "parts nested more than " + std::to_string(kMaxNesting) + " deep");
  if (++parts > kMaxParts)
    return reader.Fail(where, "expected at most " + std::to_string(kMaxParts) + " parts in the figure, got more");
  std::string shapeName;
  if (!reader.String(j, "name", part.name, where) || !reader.String(j, "shape", shapeName, where)) return false;
  if (part.name.empty() || part.name.find('/') != std::string::npos)
    return reader.Fail(where + ".name", "a name without '/'", j.contains("name") ? j["name"] : json());
  auto shape = FigureData::ShapeFromName(shapeName);
  if (!shape)
    return reader.Fail(where + ".shape", "a known shape (group, sphere, capsule, box, cylinder, cone, torus)",
                       j.contains("shape") ? j["shape"] : json());
  part.shape = *shape;
  // The shape must be set by now, as it decides which size fields are required.
  if (!ReadShapeParameters(j, where, part, reader) || !ReadVec3(j, "position", where, part.position, reader) ||
      !ReadVec3(j, "rotation", where, part.rotation, reader) || !ReadVec3(j, "scale", where, part.scale, reader) ||
      !ReadMaterial(j, where, part, reader))
    return false;
  if (!j.contains("children")) return true;
  const json& children = j["children"];
  if (!children.is_array()) return reader.Fail(where + ".children", "a list", children);
  for (size_t i = 0; i < children.size(); ++i) {
    FigureData::Part child;
    if (!ReadPart(children[i], where + ".children[" + std::to_string(i) + "]", depth + 1, child, reader, parts))
      return false;
    part.children.push_back(std::move(child));
  }
  return true;
}

// Gives -1 for a character that is no hex digit, which the caller tests before using the value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<FigureData::Shape> FigureData::ShapeFromName(const std::string& name) {
  for (size_t i = 0; i < kShapeNames.size(); ++i) {
    if (name == kShapeNames[i]) return static_cast<Shape>(i);
  }
  return std::nullopt;
}

const char* FigureData::ShapeName(Shape shape) { return kShapeNames[static_cast<size_t>(shape)]; }

std::optional<glm::vec4> FigureData::ParseColor(const json& value) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Seven characters are #rrggbb, nine are #rrggbbaa.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    glm::vec4 out{1.0f};
    // One pass for each pair of digits: three for seven characters, which leaves alpha at 1, and
    // four for nine. So #ff8000 gives (1, 128 / 255, 0, 1).
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
      const int hi = HexDigit(text[1 + c * 2]);
      const int lo = HexDigit(text[2 + c * 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out[static_cast<int>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return out;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    glm::vec4 out{1.0f};
    for (size_t c = 0; c < value.size(); ++c) {
      // Checked as a double: a number out of a float's range cannot be converted.
      if (!value[c].is_number()) return std::nullopt;
      const double v = value[c].get<double>();
      // Written as a negated test so that a NaN fails it too.
      if (!(v >= 0.0 && v <= 1.0)) return std::nullopt;
      out[static_cast<int>(c)] = static_cast<float>(v);
    }
    return out;
  }
  return std::nullopt;
}

// Wraps the reader overload for callers that want the message as text; error may be null and is
// written only on failure.
std::optional<FigureData> FigureData::Parse(const json& doc, std::string* error, const std::string& source) {
  engine::JsonReader reader(source);
  auto figure = Parse(doc, reader);
  if (!figure && error) *error = reader.error();
  return figure;
}

std::optional<FigureData> FigureData::Parse(const json& doc, engine::JsonReader& reader) {
  FigureData figure;
  if (!doc.is_object()) {
    reader.Fail("figure", "an object", doc);
    return std::nullopt;
  }
  if (!reader.String(doc, "kind", figure.kind) || !reader.String(doc, "side", figure.side)) return std::nullopt;
  const json& parts = doc.contains("parts") ? doc["parts"] : json();
  if (!parts.is_array() || parts.empty()) {
    reader.Fail("parts", "a list of parts", parts);
    return std::nullopt;
  }
  std::size_t count = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    Part part;
    if (!ReadPart(parts[i], "parts[" + std::to_string(i) + "]", 1, part, reader, count)) return std::nullopt;
    figure.parts.push_back(std::move(part));
  }
  if (doc.contains("icon")) {
    const json& icon = doc["icon"];
    if (!icon.is_object()) {
      reader.Fail("icon", "{\"target\": [x, y, z], \"size\": s}", icon);
      return std::nullopt;
    }
    if (!ReadVec3(icon, "target", "icon", figure.icon.target, reader) ||
        !reader.Float(icon, "size", figure.icon.size, 0.0f, kMaxValue, "icon"))
      return std::nullopt;
    if (!(figure.icon.size > 0.0f)) {
      reader.Fail("icon.size", "a number > 0", icon["size"]);
      return std::nullopt;
    }
  }
  // Points into doc instead of copying, so doc must outlive every use of the figure's animation.
  if (doc.contains("animation")) figure.animation = &doc["animation"];
  return figure;
}

#include "content/FigureData.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

constexpr std::array<const char*, 7> kShapeNames = {"group", "sphere", "capsule", "box", "cylinder", "cone", "torus"};

bool ReadVec3(const json& part, const char* field, glm::vec3& out, std::string& error) {
  if (!part.contains(field)) return true;
  const json& v = part[field];
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
    error = std::string("\"") + field + "\" is not [x, y, z]";
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

bool ReadPositive(const json& part, const char* field, float& out, std::string& error) {
  const json& v = part.contains(field) ? part[field] : json();
  if (!v.is_number() || !(v.get<float>() > 0.0f)) {
    error = std::string("\"") + field + "\" is not a number > 0";
    return false;
  }
  out = v.get<float>();
  return true;
}

bool ReadShapeParameters(const json& j, FigureData::Part& part, std::string& error) {
  using Shape = FigureData::Shape;
  switch (part.shape) {
    case Shape::Group:
      return true;
    case Shape::Sphere:
      return ReadPositive(j, "radius", part.radius, error);
    case Shape::Capsule:
    case Shape::Cylinder:
    case Shape::Cone:
      return ReadPositive(j, "radius", part.radius, error) && ReadPositive(j, "height", part.height, error);
    case Shape::Box:
      if (!j.contains("size") || !ReadVec3(j, "size", part.size, error)) {
        if (error.empty()) error = "\"size\" is missing";
        return false;
      }
      if (!(part.size.x > 0.0f && part.size.y > 0.0f && part.size.z > 0.0f)) {
        error = "\"size\" has a side that is not > 0";
        return false;
      }
      return true;
    case Shape::Torus:
      return ReadPositive(j, "major", part.major, error) && ReadPositive(j, "minor", part.minor, error);
  }
  return false;
}

bool ReadMaterial(const json& j, FigureData::Part& part, std::string& error) {
  if (j.contains("color")) {
    auto color = FigureData::ParseColor(j["color"]);
    if (!color) {
      error = "\"color\" is not a colour";
      return false;
    }
    part.color = *color;
  }
  if (j.contains("emission")) {
    auto emission = FigureData::ParseColor(j["emission"]);
    if (!emission) {
      error = "\"emission\" is not a colour";
      return false;
    }
    part.emission = glm::vec3(*emission);
  }
  if (j.contains("glossiness")) {
    if (!j["glossiness"].is_number()) {
      error = "\"glossiness\" is not a number";
      return false;
    }
    part.glossiness = j["glossiness"].get<float>();
  }
  part.collider = j.value("collider", false);
  return true;
}

bool ReadPart(const json& j, FigureData::Part& part, std::string& error) {
  if (!j.is_object()) {
    error = "a part is not an object";
    return false;
  }
  part.name = j.value("name", std::string());
  if (part.name.empty() || part.name.find('/') != std::string::npos) {
    error = "a part has no name or a name with '/'";
    return false;
  }
  auto shape = FigureData::ShapeFromName(j.value("shape", std::string()));
  if (!shape) {
    error = "part \"" + part.name + "\" names no known shape";
    return false;
  }
  part.shape = *shape;
  std::string why;
  if (!ReadShapeParameters(j, part, why) || !ReadVec3(j, "position", part.position, why) ||
      !ReadVec3(j, "rotation", part.rotation, why) || !ReadVec3(j, "scale", part.scale, why) ||
      !ReadMaterial(j, part, why)) {
    error = "part \"" + part.name + "\": " + why;
    return false;
  }
  if (!j.contains("children")) return true;
  if (!j["children"].is_array()) {
    error = "part \"" + part.name + "\": \"children\" is not a list";
    return false;
  }
  for (const json& c : j["children"]) {
    FigureData::Part child;
    if (!ReadPart(c, child, error)) return false;
    part.children.push_back(std::move(child));
  }
  return true;
}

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
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    glm::vec4 out{1.0f};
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
      if (!value[c].is_number()) return std::nullopt;
      out[static_cast<int>(c)] = value[c].get<float>();
    }
    return out;
  }
  return std::nullopt;
}

std::optional<FigureData> FigureData::Parse(const json& doc, std::string* error) {
  std::string why;
  auto fail = [&](std::string reason) -> std::optional<FigureData> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("the figure is not an object");
  FigureData figure;
  figure.kind = doc.value("kind", std::string());
  figure.side = doc.value("side", std::string());
  if (!doc.contains("parts") || !doc["parts"].is_array() || doc["parts"].empty()) {
    return fail("the figure has no \"parts\" list");
  }
  for (const json& j : doc["parts"]) {
    Part part;
    if (!ReadPart(j, part, why)) return fail(why);
    figure.parts.push_back(std::move(part));
  }
  if (doc.contains("icon")) {
    const json& icon = doc["icon"];
    if (!icon.is_object() || !ReadVec3(icon, "target", figure.icon.target, why)) {
      return fail("\"icon\" is not {\"target\": [x, y, z], \"size\": s}");
    }
    figure.icon.size = icon.value("size", figure.icon.size);
    if (!(figure.icon.size > 0.0f)) return fail("\"icon\" has a size that is not > 0");
  }
  if (doc.contains("animation")) figure.animation = &doc["animation"];
  return figure;
}

#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}

// A character figure as designers write it (resources/Characters/<Side>/<Kind>.json): a tree of
// named parts, each a primitive shape or an empty pivot, with its placement and material; the
// icon framing; and the animation data (read by the animator as it is).
class FigureData {
 public:
  enum class Shape { Group, Sphere, Capsule, Box, Cylinder, Cone, Torus };

  struct Part {
    std::string name;
    Shape shape = Shape::Group;
    // Shape parameters: radius (sphere, capsule, cylinder, cone), height (capsule end to end,
    // cylinder, cone), size (box), major and minor radius (torus).
    float radius = 0.0f;
    float height = 0.0f;
    glm::vec3 size{0.0f};
    float major = 0.0f;
    float minor = 0.0f;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees, applied x, then y, then z
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};
    glm::vec3 emission{0.0f};
    float glossiness = 0.35f;
    bool collider = false;
    std::vector<Part> children;
  };

  // What the icon camera looks at, in figure space, and the height of the view it frames.
  struct IconFrame {
    glm::vec3 target{0.0f, 0.75f, 0.0f};
    float size = 0.8f;
  };

  std::string kind;
  std::string side;
  std::vector<Part> parts;
  IconFrame icon;
  const nlohmann::json* animation = nullptr;  // points into the parsed document

  // Reads a figure; empty, with the reason in `error` ("SOURCE: FIELD: expected ..., got ..."),
  // when the data is malformed: a wrong type, a value out of range, parts nested too deep.
  static std::optional<FigureData> Parse(const nlohmann::json& doc, std::string* error = nullptr,
                                         const std::string& source = "figure");
  static std::optional<FigureData> Parse(const nlohmann::json& doc, engine::JsonReader& reader);

  static std::optional<Shape> ShapeFromName(const std::string& name);
  static const char* ShapeName(Shape shape);
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components in 0..1.
  static std::optional<glm::vec4> ParseColor(const nlohmann::json& value);
};

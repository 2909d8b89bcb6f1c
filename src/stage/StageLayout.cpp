#include "stage/StageLayout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/Format.h"
#include "content/FigureData.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace {

glm::vec3 Vec3(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("a vector is three numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

glm::vec4 Color(const nlohmann::json& j) {
  const auto color = FigureData::ParseColor(j);
  if (!color) throw std::runtime_error("a colour is \"#rrggbb\" or [r, g, b(, a)]");
  return *color;
}

StageLayout::Shape ReadShape(const nlohmann::json& j) {
  StageLayout::Shape s;
  s.name = j.value("name", "Prop");
  s.shape = j.value("shape", "box");
  if (j.contains("size")) s.size = Vec3(j["size"]);
  s.radius = j.value("radius", s.radius);
  s.height = j.value("height", s.height);
  if (j.contains("position")) s.position = Vec3(j["position"]);
  if (j.contains("rotation")) s.rotation = Vec3(j["rotation"]);
  if (j.contains("color")) s.color = Color(j["color"]);
  if (j.contains("emission")) s.emission = Vec3(j["emission"]);
  s.glossiness = j.value("glossiness", s.glossiness);
  return s;
}

void ReadCells(const nlohmann::json& doc, StageLayout& l) {
  l.cellLayer = doc.value("cellLayer", l.cellLayer);
  l.cellCount = doc.at("cells").get<int>();
  if (l.cellCount < 1) throw std::runtime_error("a stage has at least one cell");
  l.cellSpacing = doc.value("cellSpacing", l.cellSpacing);
  l.cellsDepth = doc.value("cellsDepth", l.cellsDepth);
  const auto& body = doc.at("cellBody");
  l.bodyRadius = body.value("radius", l.bodyRadius);
  l.bodyHeight = body.value("height", l.bodyHeight);
  l.bodyRim = body.value("rim", l.bodyRim);
  l.bodyColor = Color(body.at("color"));
  l.bodyGlossiness = body.value("glossiness", l.bodyGlossiness);
  const auto& collider = doc.at("cellCollider");
  l.colliderSize = Vec3(collider.at("size"));
  l.colliderCenter = Vec3(collider.at("center"));
  l.characterRootHeight = doc.value("characterRootHeight", l.characterRootHeight);
  const auto& ring = doc.at("ring");
  l.ringRadius = ring.value("radius", l.ringRadius);
  l.ringThickness = ring.value("thickness", l.ringThickness);
  l.ringColor = Color(ring.at("color"));
  l.ringEmission = Vec3(ring.at("emission"));
  if (doc.contains("puff")) {
    l.puffColors.clear();
    for (const auto& color : doc["puff"].at("colors")) l.puffColors.push_back(Color(color));
    if (l.puffColors.empty()) throw std::runtime_error("a puff has at least one colour");
  }
  if (doc.contains("highlight")) {
    const auto& light = doc["highlight"];
    l.highlightRadius = light.value("radius", l.highlightRadius);
    l.highlightHeight = light.value("height", l.highlightHeight);
    if (light.contains("color")) l.highlightColor = Color(light["color"]);
    if (light.contains("emission")) l.highlightEmission = Vec3(light["emission"]);
  }
}

void ReadScenery(const nlohmann::json& doc, StageLayout& l) {
  l.floor = ReadShape(doc.at("floor"));
  l.floor.name = "Floor";
  for (const auto& prop : doc.value("props", nlohmann::json::array())) l.props.push_back(ReadShape(prop));
  const auto& camera = doc.at("camera");
  l.cameraPosition = Vec3(camera.at("position"));
  l.cameraTarget = Vec3(camera.at("target"));
  l.cameraFieldOfView = camera.value("fieldOfView", l.cameraFieldOfView);
  const auto& background = doc.at("background");
  l.backgroundSprite = background.value("sprite", "");
  l.backgroundTop = Color(background.at("top"));
  l.backgroundBottom = Color(background.at("bottom"));
  if (background.contains("position")) l.backgroundPosition = Vec3(background["position"]);
  if (background.contains("size")) {
    const auto& size = background["size"];
    l.backgroundSize = {size.at(0).get<float>(), size.at(1).get<float>()};
  }
}

}  // namespace

std::optional<StageLayout> StageLayout::Parse(const nlohmann::json& doc, std::string* error) {
  try {
    StageLayout layout;
    const auto mode = ParseGameModeType(doc.at("mode").get<std::string>());
    if (!mode) throw std::runtime_error("unknown mode");
    layout.mode = *mode;
    ReadCells(doc, layout);
    ReadScenery(doc, layout);
    return layout;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<StageLayout> StageLayout::Load(GameModeType mode) {
  const std::string path = Format("Stages/{0}", mode);
  const auto doc = engine::Resources::Get().LoadJson(path);
  if (!doc) return std::nullopt;
  std::string error;
  auto layout = Parse(*doc, &error);
  if (!layout) engine::DebugLog("The stage layout " + path + " is malformed: " + error);
  return layout;
}

/*
 * Reads the board's JSON resource into a BoardLayout, starting from the struct's defaults and
 * overwriting them section by section. Small converters check the shape of points, sizes and
 * colours and throw on a mismatch, as the JSON library does for absent required keys and wrong
 * types. Load catches all of these in one place, so a caller gets a complete layout or none, never
 * a half-read one.
 */
#include "sorting/BoardLayout.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/FigureData.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace Scripts::Game::Sorting {

namespace {

glm::vec3 Vec3(const nlohmann::json& j) {
  // The length must match exactly, so a fourth number is refused rather than dropped; an element
  // that is not a number throws from get.
  if (!j.is_array() || j.size() != 3) throw std::runtime_error("a point is three numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

glm::vec2 Vec2(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 2) throw std::runtime_error("a size is two numbers");
  return {j[0].get<float>(), j[1].get<float>()};
}

glm::vec4 Color(const nlohmann::json& j) {
  const auto color = FigureData::ParseColor(j);
  if (!color) throw std::runtime_error("a colour is \"#rrggbb\" or [r, g, b(, a)]");
  return *color;
}

std::vector<glm::vec3> Points(const nlohmann::json& j) {
  std::vector<glm::vec3> points;
  for (const auto& p : j) points.push_back(Vec3(p));
  return points;
}

void ReadContainer(const nlohmann::json& c, BoardLayout& b) {
  // Fields read with value() keep their default, or become empty for the sprites, when the key is
  // absent, but a present key of the wrong type still throws. Those read with at() are required.
  b.capacity = c.value("capacity", b.capacity);
  b.containerSize = Vec2(c.at("size"));
  b.colliderSize = Vec3(c.at("collider"));
  b.tubeSprite = c.value("tube", "");
  b.frontSprite = c.value("front", "");
  b.glowSprite = c.value("glow", "");
  b.cuteTubeColor = Color(c.at("cuteColor"));
  b.scaryTubeColor = Color(c.at("scaryColor"));
  b.slots = Points(c.at("slots"));
  // Extra slots are accepted: with capacity 4, five points pass and three throw. The list read
  // replaces the default slots, so the count is purely the document's.
  if (static_cast<int>(b.slots.size()) < b.capacity) throw std::runtime_error("a container has a slot per creature");
}

BoardLayout Read(const nlohmann::json& doc) {
  BoardLayout b;
  const auto& camera = doc.at("camera");
  b.cameraDistance = camera.value("distance", b.cameraDistance);
  b.minFieldOfView = camera.value("minFieldOfView", b.minFieldOfView);
  if (camera.contains("margin")) b.boardMargin = Vec2(camera.at("margin"));
  b.reservedLeft = camera.value("reservedLeft", b.reservedLeft);
  b.reservedTop = camera.value("reservedTop", b.reservedTop);
  b.reservedBottom = camera.value("reservedBottom", b.reservedBottom);
  b.pointerLayer = doc.value("pointerLayer", b.pointerLayer);
  const auto& backdrop = doc.at("backdrop");
  b.cuteBackdrop = backdrop.value("Cute", "");
  b.scaryBackdrop = backdrop.value("Scary", "");
  b.backdropPosition = Vec3(backdrop.at("position"));
  b.backdropSize = Vec2(backdrop.at("size"));
  // Must come before the hand is read, since the hand's points are checked against the capacity
  // set here.
  ReadContainer(doc.at("container"), b);
  const auto& creature = doc.at("creature");
  b.creatureSize = creature.value("size", b.creatureSize);
  b.creatureSortingOrder = creature.value("sortingOrder", b.creatureSortingOrder);
  b.dragSortingOrder = creature.value("dragSortingOrder", b.dragSortingOrder);
  b.handPoints = Points(doc.at("hand").at("points"));
  if (static_cast<int>(b.handPoints.size()) < b.capacity) throw std::runtime_error("the hand has a slot per creature");
  const auto& drop = doc.at("dropHolder");
  b.dropHolderSize = Vec3(drop.at("size"));
  b.dropHolderPosition = Vec3(drop.at("position"));
  const auto& end = doc.at("levelEnd");
  b.levelEndDelay = end.value("levelEndDelay", b.levelEndDelay);
  b.songTime = end.value("songTime", b.songTime);
  b.soundDropTime = end.value("soundDropTime", b.soundDropTime);
  b.tibbleJumpForce = end.value("tibbleJumpForce", b.tibbleJumpForce);
  return b;
}

}  // namespace

std::optional<BoardLayout> BoardLayout::Load() {
  const auto doc = engine::Resources::Get().LoadJson(kResourceName);
  if (!doc) return std::nullopt;
  try {
    return Read(*doc);
  } catch (const std::exception& e) {
    engine::DebugLog(std::string("The sorting board ") + kResourceName + " is malformed: " + e.what());
    return std::nullopt;
  }
}

}  // namespace Scripts::Game::Sorting

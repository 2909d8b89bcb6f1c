#pragma once

#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>

#include "content/FigureData.h"

namespace engine {
class Node;
}

// Builds a character figure from its designer data under a root node: one child node per part
// with a mesh renderer of its primitive, a mesh collider on physics layer 6 for each part marked
// as a collider (the parts the player taps), and on the root an animator with the figure's
// "Play" dance and an "Idle" default state that holds the rest pose. The game's character
// templates add their own components on the root; the asset generator renders the same figures.
class FigureBuilder {
 public:
  static constexpr int kColliderLayer = 6;

  // "Characters/Cute/Orange" for side "Cute" and kind "Orange".
  static std::string ResourcePath(const std::string& side, const std::string& kind);

  // Builds the figure of the JSON resource under root; false when the resource is missing or
  // malformed, in which case nothing is added. A malformed resource is logged once per run, as
  // "Figure refused: FILE: FIELD: expected ..., got ...".
  static bool Build(const std::string& resourcePath, engine::Node& root);
  static bool BuildFromData(const nlohmann::json& figure, engine::Node& root, const std::string& what = "figure");
  static void Build(const FigureData& figure, engine::Node& root, const std::string& source = "figure");

 private:
  // The figures already reported as malformed in this run.
  static std::set<std::string>& Reported();
};

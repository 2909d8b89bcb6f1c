#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Node;
}
struct Place;
namespace Scripts::UI::LevelProgression {
class LevelProgressionView;
class LevelView;
}  // namespace Scripts::UI::LevelProgression

// The level map "LevelMap": a full-screen meadow with the sorting levels on a path that scrolls
// sideways, the reward characters above and below it, a hint on top, "MapClose" in the corner
// and "MapPlay" below. Each level view ("Level1", "Level2", ...) comes from the template
// "Prefabs/UI/LevelView", whose reward has its sound button "Sound".
class LevelMapView {
 public:
  static constexpr const char* kLevelViewTemplate = "Prefabs/UI/LevelView";

  // Builds the map under the canvas; it hides itself when it wakes.
  static Scripts::UI::LevelProgression::LevelProgressionView& Build(engine::Node& canvas);
  // A round button that opens the map ("MapButton"), for the stage and the sorting screen.
  static engine::Node& BuildOpenButton(engine::Node& parent, const Place& place);

 private:
  static void RegisterLevelViewTemplate();
  static void BuildLevelView(engine::Node& root);
  static void BuildRewardSide(engine::Node& root, Scripts::UI::LevelProgression::LevelView& view, bool top);
  static engine::Node& BuildPath(engine::Node& root, Scripts::UI::LevelProgression::LevelProgressionView& map);
  static void BuildBars(engine::Node& root, Scripts::UI::LevelProgression::LevelProgressionView& map);
};

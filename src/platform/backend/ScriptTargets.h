#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "platform/backend/Script.h"

namespace engine {

class Runtime;

// Where a script's target is on the screen: a pixel, or a named node (its UI rectangle, or where
// a finger reaches it through the main camera). Shared by the script runner and the page's
// locate call.
class ScriptTargets {
 public:
  // The point to press (drawable pixels, y up), or none with the reason in `why`.
  static std::optional<glm::vec2> Point(Runtime& runtime, const ScriptTarget& target, std::string& why);
  // The screen rectangle (x, y, width, height; pixels, y up) of a named node: its UI rectangle,
  // or the projection of its box collider (a stage cell); empty when it has neither.
  static glm::vec4 ScreenBounds(Runtime& runtime, const ScriptTarget& target);
  // "X Y W H" as `locate` logs it: the point in script pixels (from the top-left corner), then
  // the width and height of what the player sees of the target.
  static std::string Placement(Runtime& runtime, const ScriptTarget& target, glm::vec2 point);
};

}  // namespace engine

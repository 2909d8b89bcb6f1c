#pragma once

#include <glm/glm.hpp>
#include <string>

namespace art {

// "#rrggbb" (or "#rrggbbaa") as a straight-alpha colour.
glm::vec4 Hex(const char* hex, float alpha = 1.0f);

// The colours of one side of the game. The cute side is pastel and warm; the scary side is a
// dark violet night with one glowing green accent. docs/art.md lists them.
struct Palette {
  std::string side;
  glm::vec4 ink, plate, plateEdge, plateShade, primary, primaryDark, secondary, secondaryDark, accent, accentDark,
      record, good, lock;
  glm::vec4 skyTop, skyMid, skyBottom, far, middle, near, cloud, light;

  static const Palette& Cute();
  static const Palette& Scary();
};

}  // namespace art

#pragma once

#include <glm/glm.hpp>

namespace engine {

// The light rig of the 3D pass. The key, fill and rim lights move with the camera (directions
// towards the light in the camera's space: x right, y up, z towards the viewer), so that every
// view of a rounded shape reads well; the ambient light is a hemisphere from world up (sky) to
// down (ground). Colours are linear.
struct Lighting {
  glm::vec3 keyDirection{-0.45f, 0.7f, 0.55f};
  glm::vec3 keyColor{1.0f, 0.86f, 0.70f};  // warm
  glm::vec3 fillDirection{0.8f, 0.1f, 0.45f};
  glm::vec3 fillColor{0.24f, 0.32f, 0.50f};  // cool
  glm::vec3 rimDirection{0.25f, 0.55f, -1.0f};
  glm::vec3 rimColor{0.75f, 0.82f, 1.0f};
  glm::vec3 skyColor{0.30f, 0.32f, 0.40f};
  glm::vec3 groundColor{0.13f, 0.11f, 0.12f};
  float wrap = 0.4f;  // how far the key light wraps past the terminator (softness)
  float exposure = 1.0f;
  // Soft shadows of the opaque meshes from a world-space light, mostly from above, so that
  // shapes stand on the ground. Strength 0 turns them off.
  glm::vec3 shadowDirection{-0.25f, 1.0f, 0.3f};  // towards the light
  float shadowStrength = 0.6f;
};

}  // namespace engine

#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class Camera;
class Node;

// A screen point (drawable pixels, y up) at which a finger would touch the node's collider
// through the camera: the first of its origin, its collider's centre, face centres and corners
// that lies on screen and whose ray meets this collider before any other. None when the node has no collider
// or every such point is hidden.
std::optional<glm::vec2> VisiblePoint(const Camera& camera, const Node& node);

}  // namespace engine

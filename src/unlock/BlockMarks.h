#pragma once

#include <glm/vec3.hpp>
#include <memory>

namespace engine {
struct Mesh;
}

// The raised marks that tell a block's way out from whichever side it is seen: an arrow along
// the way on each of the four faces beside it, a ring with a dot on the face it leaves through
// (the arrow seen head on) and a cross on the face opposite (seen from behind).
class BlockMarks {
 public:
  // The marks of a rounded box of `size` (corners rounded by `cornerRadius`), centred on the
  // origin, whose way out is the unit `axis` (one of the six); empty for a zero axis.
  static std::shared_ptr<engine::Mesh> Build(const glm::vec3& size, float cornerRadius, const glm::vec3& axis);
};

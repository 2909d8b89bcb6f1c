#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine

// One block of the puzzle cube. A tap slides it out along its own direction: it leaves when
// nothing stands in its way and bumps back to its place when a solid block does.
class PuzzleCubeBlock : public engine::Component {
 public:
  enum class Direction { Right = 0, Left = 1, Up = 2, Down = 3, Forward = 4, Back = 5 };

  static constexpr float kSpeed = 15.0f;         // units per second in the cube's space
  static constexpr float kLeaveDistance = 5.0f;  // a block this far from its start has left
  static constexpr float kLunge = 0.3f;          // units a blocked block lunges towards its way
  static constexpr float kLungeSeconds = 0.07f;  // seconds of that lunge
  static constexpr float kBumpBack = 0.18f;      // seconds back to the start after the lunge
  static constexpr float kShake = 0.1f;          // seconds of the bump's scale shake
  static constexpr unsigned kProbeMask = 1u << 7;

  Direction _moveDirection = Direction::Right;  // designer-set

  bool CanMove() const { return _canMove; }
  // The unit vector of a direction in the cube's space; zero for a value outside the six.
  static glm::vec3 Axis(Direction direction);

  // Starts the slide, unless the block is already moving or bumping back.
  void Move();
  // The hint: the block glows while it is the one that can leave now.
  void SetHinted(bool hinted);
  bool Hinted() const { return _hinted; }
  // True when the block could slide out right now: no solid block lies in its path.
  bool PathIsClear() const;
  // Raised when the block has slid out of the cube, just before it goes.
  engine::Event<PuzzleCubeBlock&>& OnLeftTheCube() { return _onLeftTheCube; }

  void Awake() override;

 private:
  engine::Routine MoveRoutine();
  void BumpBack(const glm::vec3& startPosition);

  engine::Event<PuzzleCubeBlock&> _onLeftTheCube;
  bool _canMove = true;
  bool _hinted = false;
  engine::Ref<engine::Collider> _collider;
};

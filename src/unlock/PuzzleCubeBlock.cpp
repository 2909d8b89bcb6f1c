#include "unlock/PuzzleCubeBlock.h"

#include <glm/geometric.hpp>

#include "app/UiSounds.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr glm::vec3 kHintGlow{0.45f, 0.42f, 0.18f};
}  // namespace

glm::vec3 PuzzleCubeBlock::Axis(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return {1.0f, 0.0f, 0.0f};
    case Direction::Left:
      return {-1.0f, 0.0f, 0.0f};
    case Direction::Up:
      return {0.0f, 1.0f, 0.0f};
    case Direction::Down:
      return {0.0f, -1.0f, 0.0f};
    case Direction::Forward:
      return {0.0f, 0.0f, 1.0f};
    case Direction::Back:
      return {0.0f, 0.0f, -1.0f};
  }
  return glm::vec3(0.0f);
}

void PuzzleCubeBlock::Awake() {
  _collider.Reset(node().GetComponent<engine::Collider>());
  _canMove = true;
}

void PuzzleCubeBlock::Move() {
  if (!_canMove) return;
  _canMove = false;
  SetHinted(false);
  if (engine::Collider* collider = _collider.get()) collider->isTrigger = true;
  UiSounds::Play("BlockSlide");
  StartRoutine(MoveRoutine());
}

engine::Routine PuzzleCubeBlock::MoveRoutine() {
  engine::Node& self = node();
  const glm::vec3 startPosition = self.localPosition();
  for (;;) {
    const glm::vec3 axis = Axis(_moveDirection);
    const float dt = engine::Runtime::Get().time().deltaTime();
    self.SetLocalPosition(self.localPosition() + axis * kSpeed * dt);
    // Half the block ahead of its advanced centre, tilted a little outward by its offset from the
    // cube's centre; moving blocks are triggers, so none of them stops another.
    const glm::vec3 probe = self.worldRotation() * (self.localPosition() + 10.0f * axis);
    const float length = 0.5f * glm::length(self.localScale() * axis);
    const engine::Ray ray{self.worldPosition(), glm::normalize(probe)};
    if (engine::Physics::Raycast(ray, length, kProbeMask, true)) {
      BumpBack(startPosition);
      co_return;
    }
    if (glm::distance(startPosition, self.localPosition()) > kLeaveDistance) {
      _onLeftTheCube.Invoke(*this);
      engine::Destroy(&self);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void PuzzleCubeBlock::BumpBack(const glm::vec3& startPosition) {
  UiSounds::Play("BlockBump");
  engine::tweens::ShakeScale(node(), kShake, glm::vec3(1.0f), 10);
  // A lunge towards its way, far enough to be seen, then a spring back past its place and into
  // it: the player sees which way it wanted to go and that something stopped it.
  const glm::vec3 lunge = startPosition + Axis(_moveDirection) * kLunge;
  engine::tweens::LocalMove(node(), lunge, kLungeSeconds)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this, startPosition] {
        engine::tweens::LocalMove(node(), startPosition, kBumpBack).SetEase(engine::Ease::OutBack).OnComplete([this] {
          _canMove = true;
          if (engine::Collider* collider = _collider.get()) collider->isTrigger = false;
        });
      });
}

void PuzzleCubeBlock::SetHinted(bool hinted) {
  _hinted = hinted;
  // The body glows; the marks on it keep their own colour.
  if (auto* body = node().GetComponentInChildren<engine::MeshRenderer>(true))
    body->emission = hinted ? kHintGlow : glm::vec3(0.0f);
}

bool PuzzleCubeBlock::PathIsClear() const {
  const engine::Node& self = node();
  const glm::vec3 axis = Axis(_moveDirection);
  if (glm::length(axis) == 0.0f) return false;
  const glm::vec3 worldAxis = glm::normalize(self.worldRotation() * axis);
  // Rays across the block's face, from inside it (its own collider does not count) out past the
  // distance at which it leaves.
  const glm::vec3 half = self.localScale() * 0.4f;
  const glm::vec3 u = axis.x != 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 v = glm::cross(axis, u);
  const glm::vec3 offsets[5] = {glm::vec3(0.0f), u * half, -u * half, v * half, -v * half};
  const float length = kLeaveDistance + 0.5f * glm::length(self.localScale() * axis);
  for (const glm::vec3& offset : offsets) {
    const glm::vec3 from = self.worldPosition() + self.worldRotation() * offset;
    if (engine::Physics::Raycast(engine::Ray{from, worldAxis}, length, kProbeMask, true)) return false;
  }
  return true;
}

#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Tween.h"

namespace engine {

class Node;

// Ready-made tweens, registered with the current runtime's TweenManager.
namespace tweens {

Tween& LocalMove(Node& node, const glm::vec3& to, float duration);
Tween& LocalMoveX(Node& node, float to, float duration);
Tween& LocalMoveY(Node& node, float to, float duration);
Tween& LocalMoveZ(Node& node, float to, float duration);
Tween& Move(Node& node, const glm::vec3& worldTo, float duration);
Tween& MoveX(Node& node, float worldTo, float duration);
Tween& MoveY(Node& node, float worldTo, float duration);
Tween& MoveZ(Node& node, float worldTo, float duration);
// Turns the shortest way to the rotation.
Tween& LocalRotate(Node& node, const glm::quat& to, float duration);
Tween& Scale(Node& node, const glm::vec3& to, float duration);
Tween& Scale(Node& node, float to, float duration);
// Shakes the scale around its value at the start, fading out, and ends exactly there.
Tween& ShakeScale(Node& node, float duration, const glm::vec3& strength, int vibrato = 10);
// A value reached through a getter and a setter; target (may be null) ties its life.
Tween& Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration);
Tween& Color(const Object* target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
             const glm::vec4& to, float duration);

}  // namespace tweens
}  // namespace engine

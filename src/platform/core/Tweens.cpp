/*
 * Builds tweens out of two closures, one that reads the start value when the tween really begins
 * and one that writes the blended value at each step. They go to the current runtime's manager, so
 * a runtime must exist. Node tweens hold the node by reference and pass it as the target too,
 * which stops them before a dead node could be touched.
 */
#include "platform/core/Tweens.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

namespace engine::tweens {

namespace {

// The manager owns the tween and drops it once finished, so the returned reference is for
// configuring it right away; a TweenHandle suits longer use.
Tween& Register(const Object* target, float duration, Tween::Capture capture, Tween::Apply apply) {
  return Runtime::Get().tweens().Add(std::make_shared<Tween>(target, duration, std::move(capture), std::move(apply)));
}

// A tween from the value read at its start to `to`, written through `set`.
template <class V, class Get, class Set>
Tween& Between(const Object* target, Get get, Set set, V to, float duration) {
  // Both closures share this value: the capture fills it and the apply step reads it. From 2 to
  // 10, an e of 0.25 writes 4.
  auto from = std::make_shared<V>();
  return Register(
      target, duration, [from, get] { *from = get(); }, [from, set, to](float e) { set(*from + (to - *from) * e); });
}

Tween& MoveAxis(Node& node, int axis, float to, float duration, bool world) {
  auto get = [&node, axis, world] { return world ? node.worldPosition()[axis] : node.localPosition()[axis]; };
  auto set = [&node, axis, world](float v) {
    // The position is read afresh at every step and only one axis replaced, so tweens on different
    // axes of a node can run together.
    glm::vec3 p = world ? node.worldPosition() : node.localPosition();
    p[axis] = v;
    if (world) {
      node.SetWorldPosition(p);
    } else {
      node.SetLocalPosition(p);
    }
  };
  return Between<float>(&node, get, set, to, duration);
}

}  // namespace

Tween& LocalMove(Node& node, const glm::vec3& to, float duration) {
  return Between<glm::vec3>(
      &node, [&node] { return node.localPosition(); }, [&node](const glm::vec3& v) { node.SetLocalPosition(v); }, to,
      duration);
}
Tween& LocalMoveX(Node& node, float to, float duration) { return MoveAxis(node, 0, to, duration, false); }
Tween& LocalMoveY(Node& node, float to, float duration) { return MoveAxis(node, 1, to, duration, false); }
Tween& LocalMoveZ(Node& node, float to, float duration) { return MoveAxis(node, 2, to, duration, false); }

Tween& Move(Node& node, const glm::vec3& worldTo, float duration) {
  return Between<glm::vec3>(
      &node, [&node] { return node.worldPosition(); }, [&node](const glm::vec3& v) { node.SetWorldPosition(v); },
      worldTo, duration);
}
Tween& MoveX(Node& node, float to, float duration) { return MoveAxis(node, 0, to, duration, true); }
Tween& MoveY(Node& node, float to, float duration) { return MoveAxis(node, 1, to, duration, true); }
Tween& MoveZ(Node& node, float to, float duration) { return MoveAxis(node, 2, to, duration, true); }

Tween& LocalRotate(Node& node, const glm::quat& to, float duration) {
  auto from = std::make_shared<glm::quat>();
  return Register(
      &node, duration, [from, &node] { *from = node.localRotation(); },
      [from, &node, to](float e) {
        // A quaternion and its negation are the same rotation, but a negative dot product means
        // the blend would take the long arc.
        glm::quat target = to;
        if (glm::dot(*from, target) < 0.0f) target = -target;  // the shortest way round
        node.SetLocalRotation(glm::normalize(glm::slerp(*from, target, e)));
      });
}

Tween& Scale(Node& node, const glm::vec3& to, float duration) {
  return Between<glm::vec3>(
      &node, [&node] { return node.localScale(); }, [&node](const glm::vec3& v) { node.SetLocalScale(v); }, to,
      duration);
}

Tween& Scale(Node& node, float to, float duration) { return Scale(node, glm::vec3(to), duration); }

Tween& ShakeScale(Node& node, float duration, const glm::vec3& strength, int vibrato) {
  auto origin = std::make_shared<glm::vec3>();
  // vibrato counts full waves per second: 10 over 0.5 seconds makes 5 waves.
  const float cycles = static_cast<float>(vibrato) * duration;
  Tween& t = Register(
      &node, duration, [origin, &node] { *origin = node.localScale(); },
      [origin, &node, strength, cycles](float e) {
        // The factor 1 - e shrinks the swing to zero at the end. With 5 waves, e = 0.05 is the
        // first peak, at 0.95 of the strength.
        const float wave = std::sin(e * cycles * 2.0f * std::numbers::pi_v<float>) * (1.0f - e);
        node.SetLocalScale(*origin + strength * wave);
      });
  // The default OutQuad would crowd the waves together at the start; linear progress spaces them
  // evenly.
  t.SetEase(Ease::Linear);
  return t;
}

Tween& Float(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
             float duration) {
  // With a null target nothing ends the tween early except a kill, so whatever the two functions
  // touch must outlive it.
  return Between<float>(target, std::move(get), std::move(set), to, duration);
}

Tween& Color(const Object* target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
             const glm::vec4& to, float duration) {
  return Between<glm::vec4>(target, std::move(get), std::move(set), to, duration);
}

}  // namespace engine::tweens

/*
 * Links a component to its scene: enabling goes through the scene's activation, routines through
 * the runtime's scheduler with the component as owner, and destruction through the scene.
 */
#include "platform/core/Component.h"

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::scene() const { return node_->scene(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node, after destruction or under an inactive node, only the flag changes. Otherwise
  // the scene is told after enabled_ already holds the new value.
  if (!node_ || destroyed_ || !node_->activeInHierarchy()) return;
  if (enabled) {
    node_->scene().Activate(*this);
  } else {
    node_->scene().Deactivate(*this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awake_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return scene().runtime().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { scene().runtime().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().runtime().routines().StopAll(*this); }

void Destroy(Node* node) {
  if (node) node->scene().Destroy(node);
}

void Destroy(Component* component) {
  if (component) component->scene().Destroy(component);
}

}  // namespace engine

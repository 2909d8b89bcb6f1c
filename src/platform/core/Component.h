#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Node;
class Scene;

// Behaviour attached to a node. The scene calls, in order: Awake (when the node is first
// active in the hierarchy), OnEnable, Start (before the component's first Update), Update
// (every frame), OnDisable, OnDestroy; and the application's pause, focus and quit events.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& node() const { return *node_; }
  Scene& scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awake() const { return awake_; }

  // --- routines owned by this component; they end when it is disabled or destroyed ---
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // --- lifecycle ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  uint64_t order_ = 0;
};

// Schedules the node (with its subtree) or the component for destruction at the end of the frame.
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace engine

/*
 * Builds the scene tree out of nodes that own their children and components and hold a local
 * transform. The lookup templates filter a node's component list with ComponentCast; the downward
 * searches recurse or go through Walk, and the upward one climbs through parent(). Results follow
 * the order of the two vectors, so sibling order and component order decide which match comes
 * first. The pointers handed out own nothing, so code that keeps one for longer should hold a Ref
 * instead.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// Only declared at this point: Component.h is included below the class, and the templates that
// need the complete type are defined after that include.
class Component;
class Scene;

// A scene node: name, active flag, place in the hierarchy, transform and components.
// Nodes are owned by their parent (top-level nodes by the scene's root).
class Node final : public Object {
 public:
  Node(Scene& scene, std::string name);
  // Defined out of line because destroying the component list needs the complete Component type,
  // which is not yet known here.
  ~Node() override;

  Scene& scene() const { return scene_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- activity ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // --- hierarchy ---
  // The parent, or null for a top-level node.
  Node* parent() const;
  void SetParent(Node* parent, bool keepWorldPlacement = true);
  size_t childCount() const { return children_.size(); }
  // The index must be below childCount(); the vector access does no range check. The parent keeps
  // ownership of the node returned.
  Node* child(size_t index) const { return children_[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // The first child with this name, or a path "A/B" of names below this node.
  Node* Find(const std::string& path) const;
  bool IsDescendantOf(const Node* ancestor) const;

  // --- transform ---
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 worldPosition() const;
  glm::quat worldRotation() const;
  glm::vec3 lossyScale() const;
  void SetWorldPosition(const glm::vec3& p);
  void SetWorldRotation(const glm::quat& r);
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  // Rises whenever this node's or any ancestor's placement changes (for caches such as physics).
  uint64_t PlacementVersion() const;

  // --- other node state ---
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool keepOnSceneLoad() const { return keepOnSceneLoad_; }
  void MarkKeepOnSceneLoad() { keepOnSceneLoad_ = true; }
  bool pendingDestroy() const { return pendingDestroy_; }

  // --- components ---
  template <class T, class... A>
  T& AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then descendants depth first in sibling order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the ancestors up to the top.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // This is the live list, not a copy, so iterators into it must not be held while components are
  // added or removed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first walk of this node and its descendants; the visitor returns false to skip a subtree.
  template <class F>
  void Walk(F&& visit, bool includeInactive = true);

 private:
  friend class Scene;
  friend class Component;
  Component& Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Node> DetachChild(Node* child);
  void InsertChild(std::unique_ptr<Node> child, size_t index);
  void Touch();
  void PropagateActivity(bool wasActive);
  void RemoveComponent(Component* component);

  // A reference, so the scene has to outlive its nodes.
  Scene& scene_;
  std::string name_;
  bool active_ = true;
  bool keepOnSceneLoad_ = false;
  bool pendingDestroy_ = false;
  int layer_ = 0;
  // Plain back pointer: ownership runs downwards through children_, and an owning pointer here
  // would form a cycle.
  Node* parent_ = nullptr;
  // Position in this vector is the sibling order that child(), Walk and the searches follow.
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  // The quaternion constructor takes w first, so this is the identity rotation.
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  uint64_t version_ = 1;
};

}  // namespace engine

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"

namespace engine {

// The cast back to T relies on Attach returning the very component it was given. Ownership moves
// to the node, and the caller gets only a reference.
template <class T, class... A>
T& Node::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* Node::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  return out;
}

// With includeInactive false, only each node's own flag is tested, not its ancestors', so a caller
// starting below an inactive parent must check that first. Children are reached by index and the
// size is read again each round, so a visitor may append children without breaking the loop, and
// they are visited too.
template <class F>
void Node::Walk(F&& visit, bool includeInactive) {
  if (!includeInactive && !active_) return;
  if (!visit(*this)) return;
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(visit, includeInactive);
}

// Finishes one child's whole subtree before the next, so a match in a grandchild under child 0
// wins over one on child 1.
template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    // Skips a switched-off child before recursing, which spares the activeInHierarchy() call at
    // the top of the nested search.
    if (!includeInactive && !child->active_) continue;
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // Needed because Walk looks only at own flags: an active node under an inactive parent would
  // otherwise still be collected. Once this holds, the own flags below are enough.
  if (!includeInactive && !activeInHierarchy()) return out;
  // Walk is not const, but this visitor only reads, so the node is not modified.
  const_cast<Node*>(this)->Walk(
      [&](Node& n) {
        for (auto* t : n.GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
  for (const Node* n = this; n; n = n->parent()) {
    // Moves on to the parent instead of giving up, so a search from an inactive node can still
    // find a component on an active ancestor.
    if (!includeInactive && !n->activeInHierarchy()) continue;
    if (auto* t = n->GetComponent<T>()) return t;
  }
  return nullptr;
}

}  // namespace engine

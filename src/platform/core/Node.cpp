/*
 * Implements the nodes of the scene tree: activity, ownership of children, transforms and attached
 * components. A parent owns its children while parent_ is a plain back pointer, so moves go
 * through DetachChild and InsertChild, which keep both sides in step. Only local placement is
 * stored; world values are computed by walking up the ancestors on each call. A change of activity
 * or parent reads the effective activity beforehand and hands it to PropagateActivity, which has
 * the scene activate or deactivate the affected components.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/Scene.h"

namespace engine {

Node::Node(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

// Explicit clearing is needed because members are destroyed in reverse order of declaration, which
// would take components_ first.
Node::~Node() {
  // Children go before the components of their parent, as they were made after them.
  children_.clear();
  components_.clear();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->active_) return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  PropagateActivity(was);
}

void Node::PropagateActivity(bool wasActive) {
  const bool now = activeInHierarchy();
  // Switching a node below an inactive ancestor leaves its effective state as it was, so no
  // component is notified.
  if (now == wasActive) return;
  // Gather first: handlers may add or remove nodes while we call them.
  std::vector<Ref<Component>> affected;
  // The last argument lets the walk enter inactive nodes. Without it, deactivating would stop at
  // this node, whose own flag is already false.
  Walk(
      [&](Node& n) {
        if (&n != this && !n.active_) return false;  // an inactive child stays as it was
        for (auto& c : n.components_) affected.emplace_back(c.get());
        return true;
      },
      true);
  for (auto& ref : affected) {
    Component* c = ref.get();
    // A handler called earlier in this loop may have destroyed the component; the Ref then reads
    // null.
    if (!c || c->destroyed_) continue;
    if (now) {
      scene_.Activate(*c);
    } else {
      scene_.Deactivate(*c);
    }
  }
}

// Hides the scene's root from callers. Code in this class that needs the full chain uses parent_
// instead.
Node* Node::parent() const { return (parent_ && parent_ != &scene_.root()) ? parent_ : nullptr; }

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Node::InsertChild(std::unique_ptr<Node> child, size_t index) {
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == ancestor) return true;
  }
  return false;
}

void Node::SetParent(Node* newParent, bool keepWorldPlacement) {
  Node* target = newParent ? newParent : &scene_.root();
  // Moving below itself or a descendant would make a cycle of owners cut off from the tree, so
  // such calls do nothing.
  if (target == parent_ || target == this || target->IsDescendantOf(this)) return;
  // Both values depend on the old ancestors and must be read before the node is detached.
  const glm::mat4 world = WorldMatrix();
  const bool was = activeInHierarchy();
  std::unique_ptr<Node> self = parent_->DetachChild(this);
  target->InsertChild(std::move(self), target->children_.size());
  if (keepWorldPlacement) {
    // Solves parentWorld * local = world. With world x = 5 and an unrotated, unscaled new parent
    // at x = 3, local x becomes 2. Skew and perspective have no field on a node and are dropped;
    // if the matrix can't be decomposed, the old local values stay.
    const glm::mat4 local = glm::inverse(target->WorldMatrix()) * world;
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
      localPosition_ = translation;
      localRotation_ = glm::normalize(rotation);
      localScale_ = scale;
    }
  }
  Touch();
  PropagateActivity(was);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  Node* p = parent_;
  std::unique_ptr<Node> self = p->DetachChild(this);
  // The index counts places after this node has been taken out: in A, B, C, moving A to 1 gives B,
  // A, C. Negative values go first and values past the end are clamped by InsertChild, which
  // SetAsLastSibling relies on.
  p->InsertChild(std::move(self), index < 0 ? 0 : static_cast<size_t>(index));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Siblings may share a name: for "A/B", a first A without a B below it is passed over and the next
// A is tried.
Node* Node::Find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    if (slash == std::string::npos) return c.get();
    if (Node* found = c->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Every touch takes a stamp newer than all before, so the newest stamp on a node's chain of
// ancestors rises whenever any of them changes, re-parenting included (a sum of per-node
// counters could come out equal after moving to another parent).
void Node::Touch() {
  // One counter serves the nodes of all scenes. Nodes start at version 1, so the first stamp
  // handed out is 2.
  static uint64_t lastStamp = 1;
  version_ = ++lastStamp;
}

uint64_t Node::PlacementVersion() const {
  uint64_t newest = 0;
  for (const Node* n = this; n; n = n->parent_) newest = std::max(newest, n->version_);
  return newest;
}

void Node::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  Touch();
}
void Node::SetLocalRotation(const glm::quat& r) {
  localRotation_ = r;
  Touch();
}
void Node::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Touch();
}

// The product is translation * rotation * scale, so a point is scaled first, then rotated, then
// moved.
glm::mat4 Node::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Node::WorldMatrix() const {
  glm::mat4 m = LocalMatrix();
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

glm::vec3 Node::worldPosition() const { return glm::vec3(WorldMatrix()[3]); }

glm::quat Node::worldRotation() const {
  glm::quat r = localRotation_;
  for (const Node* n = parent_; n; n = n->parent_) r = n->localRotation_ * r;
  return r;
}

// Multiplies scales per axis and ignores rotation. Below a parent scaled (2, 1, 1), a child turned
// 90 degrees about z still reports x = 2, though its x axis lies along the parent's y.
glm::vec3 Node::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Node* n = parent_; n; n = n->parent_) s *= n->localScale_;
  return s;
}

void Node::SetWorldPosition(const glm::vec3& p) {
  const glm::mat4 parentWorld = parent_ ? parent_->WorldMatrix() : glm::mat4(1.0f);
  SetLocalPosition(glm::vec3(glm::inverse(parentWorld) * glm::vec4(p, 1.0f)));
}

void Node::SetWorldRotation(const glm::quat& r) {
  const glm::quat parentRotation = parent_ ? parent_->worldRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Removes the parent's rotation from the left, the reverse of how worldRotation builds it up;
  // normalizing stops rounding errors from gathering.
  SetLocalRotation(glm::normalize(glm::inverse(parentRotation) * r));
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The component has its node and its owner before Register runs, so the scene receives it fully
  // placed.
  c.node_ = this;
  components_.push_back(std::move(component));
  scene_.Register(c);
  return c;
}

void Node::RemoveComponent(Component* component) {
  std::erase_if(components_, [&](const auto& p) { return p.get() == component; });
}

}  // namespace engine

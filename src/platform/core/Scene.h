#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Node.h"

namespace engine {

class Runtime;

// The scene: every node, the lifecycle calls of their components, and end-of-frame destruction.
class Scene {
 public:
  explicit Scene(Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Runtime& runtime() const { return runtime_; }

  // A new active node under the parent, or at the top of the scene when parent is null.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // The invisible holder of the top-level nodes.
  Node& root() { return *root_; }

  // While a batch is open, components added to nodes wait for their Awake/OnEnable until the
  // batch closes, so a whole tree exists before its components wake (as when a template is made).
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  void Destroy(Node* node);
  void Destroy(Component* component);
  // Destroys the node and its subtree at once, calling OnDisable/OnDestroy now.
  void DestroyImmediate(Node* node) { DestroyNow(node); }

  // Searches the whole scene, depth first in sibling order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Every live component of type T, active or not, in the order they were added: a cheap
  // lookup for per-frame passes (cameras, canvases) where scene order does not matter.
  template <class T>
  std::vector<T*> AllOfType();
  // The first node with this name (or path "A/B"), depth first; active nodes only unless asked.
  Node* FindNode(const std::string& path, bool includeInactive = false);

  // --- driven by the runtime, once per frame ---
  void RunStarts();
  void RunUpdates();
  void ProcessDestroyed();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  // Destroys every node not marked to survive scene loads, at once.
  void UnloadAllExceptKept();
  // Destroys everything at once (shutdown).
  void Clear();

 private:
  friend class Node;
  friend class Component;
  void Register(Component& component);
  void Activate(Component& component);
  void Deactivate(Component& component);
  void DestroyNow(Node* node);
  void DestroyComponentNow(Component* component);
  template <class F>
  void ForEachLive(F&& f);

  // Components by type for AllOfType: each list is made on first use and kept up to date.
  struct TypedList {
    std::function<bool(Component*)> matches;
    std::vector<Ref<Component>> items;
  };
  std::unordered_map<std::type_index, TypedList> typed_;

  Runtime& runtime_;
  std::unique_ptr<Node> root_;
  std::vector<Ref<Component>> components_;
  int passes_ = 0;           // ForEachLive passes running: the list is not compacted meanwhile
  uint64_t generation_ = 0;  // bumped when the list is cleared
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Node>> destroyNodes_;
  std::vector<Ref<Component>> destroyComponents_;
  int batchDepth_ = 0;
  uint64_t nextOrder_ = 1;
};

// Opens a creation batch for the lifetime of the object.
class CreationBatch {
 public:
  explicit CreationBatch(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
  ~CreationBatch() { scene_.EndBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  Scene& scene_;
};

template <class T>
std::vector<T*> Scene::AllOfType() {
  auto [it, created] = typed_.try_emplace(std::type_index(typeid(T)));
  TypedList& list = it->second;
  if (created) {
    list.matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
    for (const auto& ref : components_) {
      if (Component* c = ref.get(); c && list.matches(c)) list.items.emplace_back(c);
    }
  }
  std::vector<T*> out;
  out.reserve(list.items.size());
  for (const auto& ref : list.items) {
    if (Component* c = ref.get()) out.push_back(static_cast<T*>(c));
  }
  return out;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) {
  for (size_t i = 0; i < root_->childCount(); ++i) {
    if (auto* t = root_->child(i)->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (size_t i = 0; i < root_->childCount(); ++i) {
    auto part = root_->child(i)->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace engine

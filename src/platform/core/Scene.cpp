/*
 * Takes components through their lifecycle: registering one lists it and wakes it, or leaves that
 * to the end of a batch, and the frame passes then call Start once and Update from then on.
 * Parents own their nodes, up to root_; the lists here hold references that read as null once the
 * object is gone. Destroy only queues, and ProcessDestroyed empties the queues, with OnDisable
 * running before OnDestroy. Callbacks may add or destroy objects, so lists are swapped out or
 * walked through references that can be tested again.
 */
#include "platform/core/Scene.h"

#include "platform/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime) : runtime_(runtime), root_(std::make_unique<Node>(*this, "[root]")) {}

Scene::~Scene() { Clear(); }

Node* Scene::CreateNode(std::string name, Node* parent) {
  Node* target = parent ? parent : root_.get();
  auto node = std::make_unique<Node>(*this, std::move(name));
  Node* raw = node.get();
  target->InsertChild(std::move(node), target->childCount());
  return raw;
}

void Scene::Register(Component& component) {
  component.order_ = nextOrder_++;
  components_.emplace_back(&component);
  // Only lists that AllOfType has already made need the newcomer; a type first asked for later
  // scans components_ itself.
  for (auto& [type, list] : typed_) {
    if (list.matches(&component)) list.items.emplace_back(&component);
  }
  if (batchDepth_ > 0) {
    pendingWake_.emplace_back(&component);
  } else {
    Activate(component);
  }
}

void Scene::EndBatch() {
  // Inner batches only lower the depth. At zero, Activate no longer holds back components that are
  // not yet awake.
  if (--batchDepth_ > 0) return;
  // Components woken here may open batches of their own; those add to a fresh list.
  while (!pendingWake_.empty()) {
    std::vector<Ref<Component>> wake;
    wake.swap(pendingWake_);
    for (auto& ref : wake) {
      if (Component* c = ref.get()) Activate(*c);
    }
  }
}

void Scene::Activate(Component& c) {
  if (c.destroyed_ || !c.node_->activeInHierarchy()) return;
  if (batchDepth_ > 0 && !c.awake_) {
    // Still inside a batch: the batch's end wakes it.
    return;
  }
  // Awake may destroy its own component, so this reference is tested before c is touched again.
  Ref<Component> alive(&c);
  if (!c.awake_) {
    c.awake_ = true;
    c.Awake();
    if (!alive || c.destroyed_) return;
  }
  // Awake may also have disabled the component or its node, hence the second look. The flag is set
  // before OnEnable so that a nested activation cannot call it twice.
  if (c.enabled_ && !c.enabledCalled_ && c.node_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
}

void Scene::Deactivate(Component& c) {
  // OnDisable runs only to match an earlier OnEnable.
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  runtime_.routines().StopAll(c);
  c.OnDisable();
}

void Scene::Destroy(Node* node) {
  if (!node || node == root_.get() || node->pendingDestroy_) return;
  // Marking the nodes below as well makes a later Destroy of one of them do nothing, since it goes
  // with this node.
  node->Walk([](Node& n) {
    n.pendingDestroy_ = true;
    return true;
  });
  destroyNodes_.emplace_back(node);
}

void Scene::Destroy(Component* component) {
  // A component can be queued twice; the second entry is skipped when the queue is processed.
  if (!component || component->destroyed_) return;
  destroyComponents_.emplace_back(component);
}

void Scene::DestroyNow(Node* node) {
  std::vector<Ref<Component>> doomed;
  node->Walk([&](Node& n) {
    n.pendingDestroy_ = true;
    for (auto& c : n.components_) doomed.emplace_back(c.get());
    return true;
  });
  // Everything is disabled before the first OnDestroy runs, so no OnDestroy meets a sibling or
  // child from this list that is still enabled.
  for (auto& ref : doomed) {
    if (Component* c = ref.get()) Deactivate(*c);
  }
  for (auto& ref : doomed) {
    Component* c = ref.get();
    if (!c || c->destroyed_) continue;
    c->destroyed_ = true;
    // Deactivate skips components that were never enabled, and OnDisable may start routines, so
    // they are stopped again here.
    runtime_.routines().StopAll(*c);
    if (c->awake_) c->OnDestroy();
  }
  Ref<Node> alive(node);
  if (alive && node->parent_) {
    std::unique_ptr<Node> owned = node->parent_->DetachChild(node);
    owned.reset();
  }
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  Deactivate(*c);
  c->destroyed_ = true;
  runtime_.routines().StopAll(*c);
  if (c->awake_) c->OnDestroy();
  c->node_->RemoveComponent(c);
}

void Scene::ProcessDestroyed() {
  // Callbacks can queue more destruction, so this repeats until both queues are empty. Swapping
  // each queue out keeps those additions from disturbing the loop over it.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (auto& ref : components) {
      if (Component* c = ref.get()) DestroyComponentNow(c);
    }
    std::vector<Ref<Node>> nodes;
    nodes.swap(destroyNodes_);
    for (auto& ref : nodes) {
      if (Node* n = ref.get()) DestroyNow(n);
    }
  }
  // This can be reached from inside a pass, where compacting would shift the indexes. The typed
  // lists have no such limit, because AllOfType hands out copies.
  if (passes_ == 0) std::erase_if(components_, [](const Ref<Component>& r) { return !r; });
  for (auto& [type, list] : typed_) std::erase_if(list.items, [](const Ref<Component>& r) { return !r; });
}

// Walks the components there were when the pass began, by index rather than over a copy of the
// list (copying every reference twice a frame cost more than an idle stage's updates): those
// added meanwhile wait for the next pass, the list is not compacted while a pass runs (so none is
// skipped or visited twice), and a cleared list ends the pass (its components are all gone).
template <class F>
void Scene::ForEachLive(F&& f) {
  struct Pass {
    int& passes;
    explicit Pass(int& p) : passes(p) { ++passes; }
    ~Pass() { --passes; }
  } pass(passes_);
  const size_t count = components_.size();
  // Clear empties the list while count keeps its old value, so without this check the next index
  // would read past the end.
  const uint64_t generation = generation_;
  for (size_t i = 0; i < count && generation == generation_; ++i) {
    Component* c = components_[i].get();
    if (c && !c->destroyed_) f(*c);
  }
}

void Scene::RunStarts() {
  ForEachLive([](Component& c) {
    // A component that is inactive now keeps started_ false and gets its Start in the first pass
    // that finds it active and enabled.
    if (!c.started_ && c.isActiveAndEnabled()) {
      c.started_ = true;
      c.Start();
    }
  });
}

void Scene::RunUpdates() {
  ForEachLive([](Component& c) {
    // A component added during RunStarts has not started yet, so it gets no Update until a later
    // RunStarts has reached it.
    if (c.started_ && c.isActiveAndEnabled()) c.Update();
  });
}

void Scene::BroadcastPause(bool paused) {
  ForEachLive([&](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
  });
}

void Scene::BroadcastFocus(bool focused) {
  ForEachLive([&](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationFocus(focused);
  });
}

void Scene::BroadcastQuit() {
  ForEachLive([](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationQuit();
  });
}

void Scene::UnloadAllExceptKept() {
  // Collected first, because destroying a child changes the indexes being walked.
  std::vector<Ref<Node>> doomed;
  for (size_t i = 0; i < root_->childCount(); ++i) {
    if (!root_->child(i)->keepOnSceneLoad()) doomed.emplace_back(root_->child(i));
  }
  for (auto& ref : doomed) {
    if (Node* n = ref.get()) DestroyNow(n);
  }
  ProcessDestroyed();
}

// Counting the children afresh each time also catches nodes that an OnDestroy creates at the top
// level. The generation changes along with the emptied list, which ends any pass still running.
void Scene::Clear() {
  while (root_->childCount() > 0) DestroyNow(root_->child(root_->childCount() - 1));
  destroyNodes_.clear();
  destroyComponents_.clear();
  pendingWake_.clear();
  components_.clear();
  ++generation_;
  typed_.clear();
}

Node* Scene::FindNode(const std::string& path, bool includeInactive) {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  Node* found = nullptr;
  root_->Walk(
      [&](Node& n) {
        if (found) return false;
        if (&n != root_.get() && n.name() == head) {
          if (rest.empty()) {
            found = &n;
            return false;
          }
          // The rest of the path names a node anywhere below this one.
          const auto next = rest.find('/');
          // For "A/B/C", head is "A" and rest is "B/C", so sub is "B" and Find gets "C" on each
          // "B" below "A". If that fails, the search goes on to the next match.
          const std::string sub = rest.substr(0, next);
          n.Walk(
              [&](Node& m) {
                if (found) return false;
                if (&m != &n && m.name() == sub) {
                  found = next == std::string::npos ? &m : m.Find(rest.substr(next + 1));
                  if (found) return false;
                }
                return true;
              },
              includeInactive);
          if (found) return false;
        }
        return true;
      },
      includeInactive);
  return found;
}

}  // namespace engine

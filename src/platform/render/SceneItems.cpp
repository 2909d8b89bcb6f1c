/*
 * Flattens the scene tree into one list per kind of drawable for a single frame. A depth-first
 * walk from the root skips inactive nodes with everything below them and hands each mesh to its
 * nearest enabled batch, or to the loose list without one.
 */
#include "platform/render/SceneItems.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// Adds the node's enabled components and then its active children's; mesh renderers go to the
// nearest batch above them (`batch`, an index into items.batches, or -1 for none).
void GatherNode(Node& node, int batch, SceneItems& items) {
  if (!node.activeSelf()) return;
  // Batches are looked up in a loop of their own, so a mesh renderer listed before the MeshBatch
  // on the same node still joins it.
  for (const auto& c : node.components()) {
    if (auto* b = dynamic_cast<MeshBatch*>(c.get()); b && b->enabled()) {
      items.batches.push_back({b, {}, {}, nullptr, nullptr});
      batch = static_cast<int>(items.batches.size()) - 1;
    }
  }
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    Component* p = c.get();
    if (auto* m = dynamic_cast<MeshRenderer*>(p)) {
      if (!m->mesh) continue;
      if (batch < 0) {
        items.meshes.push_back(m);
      } else {
        // Members and worlds grow together; index i means the same part in both.
        items.batches[static_cast<size_t>(batch)].members.push_back(m);
        items.batches[static_cast<size_t>(batch)].worlds.push_back(node.WorldMatrix());
      }
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(p)) {
      items.sprites.push_back(s);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(p)) {
      if (ps->IsAlive()) items.particles.push_back(ps);
    } else if (auto* cam = dynamic_cast<Camera*>(p)) {
      items.cameras.push_back(cam);
    }
  }
  for (size_t i = 0; i < node.childCount(); ++i) GatherNode(*node.child(i), batch, items);
}

}  // namespace

SceneItems SceneItems::Gather(Scene& scene) {
  SceneItems items;
  GatherNode(scene.root(), -1, items);
  // Done after the walk, because erasing shifts the entries that the batch indices refer to.
  std::erase_if(items.batches, [](const Batch& b) { return b.members.empty(); });
  return items;
}

}  // namespace engine

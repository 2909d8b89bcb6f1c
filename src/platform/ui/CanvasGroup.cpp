/*
 * Works out the combined effect of canvas groups by walking from a node up to the root on every
 * query. Nothing is cached, so a changed group counts at the next call. Disabled groups are
 * skipped, and with no group the results are 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"

namespace engine {

namespace {

template <class F>
void ForEachGroup(const Node& node, F&& f) {
  for (const Node* n = &node; n; n = n->parent()) {
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (g->enabled()) f(*g);
    }
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Node& node) {
  float a = 1.0f;
  // Two nested groups of 0.5 give 0.25.
  ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
  bool ok = true;
  ForEachGroup(node, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

}  // namespace engine

#pragma once

#include "platform/core/Component.h"

namespace engine {

class Node;

// Alpha, interactivity and pointer blocking for a whole subtree. Nested groups multiply their
// alpha; any group that is not interactable or does not block makes its subtree so.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The product of the alphas of the enabled groups on the node and above it.
  static float AlphaAt(const Node& node);
  static bool InteractableAt(const Node& node);
  static bool BlocksRaycastsAt(const Node& node);
};

}  // namespace engine

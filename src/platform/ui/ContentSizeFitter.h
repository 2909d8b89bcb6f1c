#pragma once

#include "platform/core/Component.h"
#include "platform/ui/LayoutController.h"

namespace engine {

// Sizes its node's rectangle to what the grid layout on the same node needs, along the chosen
// axes, so a scroll view's content grows with the items put into it.
class ContentSizeFitter : public Component, public LayoutController {
 public:
  bool horizontalFit = true;
  bool verticalFit = false;

  void LayoutChildren() override;
};

}  // namespace engine

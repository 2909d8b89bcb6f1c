#pragma once

#include "platform/core/Service.h"

namespace engine {

// Lets go of the loaded assets that nothing holds any more when the player leaves a screen: the
// screen's nodes are destroyed at the end of the frame that leaves it, so the release comes after
// that, in the same frame (textures, meshes and sounds that the next screen holds stay).
class UnusedAssets : public Service {
 public:
  // Asks the current runtime's service, when there is one, to release at the end of this frame.
  static void ReleaseAfterThisFrame();

  void EndFrame() override;

 private:
  bool asked_ = false;
};

}  // namespace engine

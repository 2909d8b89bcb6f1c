#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws the mesh renderers below its node (down to the next MeshBatch) together: the renderer
// merges their meshes into one vertex buffer and draws them in one call per few dozen parts,
// each part still placed, coloured and lit as its own MeshRenderer says, so animated parts,
// colour changes, hidden nodes and culling masks behave as before. A renderer whose colour is
// translucent is drawn on its own in the transparent pass. Put one on the root of anything built
// from many parts (a figure, the stage set).
class MeshBatch : public Component {
 public:
  const uint64_t id = Mesh::NextId();           // identity of the merged buffers in the GPU cache
  const uint64_t lowDetailId = Mesh::NextId();  // and of those of the members' low-detail meshes
  // The merged buffers go from the GPU cache once the batch is gone.
  const std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace engine

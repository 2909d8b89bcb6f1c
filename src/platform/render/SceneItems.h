#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class BatchGeometry;
class Camera;
class MeshBatch;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;

// What the 3D pass draws, gathered from the scene once per frame.
struct SceneItems {
  // The mesh renderers below one MeshBatch, drawn through its merged buffers.
  struct Batch {
    const MeshBatch* batch = nullptr;
    std::vector<MeshRenderer*> members;    // enabled, with a mesh, on active nodes
    std::vector<glm::mat4> worlds;         // their world matrices this frame
    BatchGeometry* geometry = nullptr;     // set by the scene pass before drawing
    BatchGeometry* lowGeometry = nullptr;  // all parts at low detail (shadows); set when used
  };

  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> meshes;  // those outside any batch
  std::vector<Batch> batches;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particles;

  // The enabled components of active nodes, in scene order.
  static SceneItems Gather(Scene& scene);
};

// Which parts of a batch one pass draws (the others collapse to a point in the shader), from
// which of its merged buffers.
struct BatchDraw {
  const SceneItems::Batch* batch = nullptr;
  std::vector<char> shown;
  const BatchGeometry* geometry = nullptr;
};

}  // namespace engine

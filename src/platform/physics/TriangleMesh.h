#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

// Bullet's bounding-volume hierarchy over a mesh's triangles, built once per mesh and shared by
// every mesh collider that uses it (each collider scales it with a wrapper shape of its own).
class TriangleMesh {
 public:
  explicit TriangleMesh(const Mesh& mesh);
  ~TriangleMesh();
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;

  // Null when the mesh has no triangles.
  btBvhTriangleMeshShape* shape() const { return shape_.get(); }

  // The shared hierarchy for this mesh; built on first use, kept while some collider holds it.
  static std::shared_ptr<TriangleMesh> For(const Mesh& mesh);

 private:
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine

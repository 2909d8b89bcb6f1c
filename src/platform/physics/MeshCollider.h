#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer;
class TriangleMesh;

// A triangle-mesh collider. Rays hit the front faces only (the mesh's outward winding), so a
// ray that starts inside a closed mesh does not report it.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  explicit MeshCollider(std::shared_ptr<Mesh> mesh) : sharedMesh_(std::move(mesh)) {}

  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // Takes the renderer's mesh (the same data the renderer draws).
  void SetFromRenderer(const MeshRenderer& renderer);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  std::shared_ptr<TriangleMesh> triangles_;  // keeps the shared hierarchy alive while in use
};

}  // namespace engine

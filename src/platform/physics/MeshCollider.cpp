/*
 * Turns a render mesh into a collision shape by wrapping a shared triangle hierarchy in the
 * collider's own scale.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/physics/TriangleMesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  // The hierarchy belongs to the old mesh; CreateShape fetches one for the new mesh when it next
  // runs.
  triangles_.reset();
  ShapeChanged();
}

void MeshCollider::SetFromRenderer(const MeshRenderer& renderer) { SetSharedMesh(renderer.mesh); }

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
  if (!sharedMesh_) return nullptr;
  if (!triangles_) triangles_ = TriangleMesh::For(*sharedMesh_);
  if (!triangles_->shape()) return nullptr;
  return std::make_unique<btScaledBvhTriangleMeshShape>(triangles_->shape(), btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine

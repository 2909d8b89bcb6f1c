/*
 * Copies a mesh's usable triangles into flat arrays and builds a Bullet hierarchy over them, which
 * For shares by mesh id through a cache of weak references.
 */
#include "platform/physics/TriangleMesh.h"

#include <btBulletCollisionCommon.h>

#include <map>

namespace engine {

TriangleMesh::TriangleMesh(const Mesh& mesh) {
  vertices_.reserve(mesh.positions.size() * 3);
  for (const glm::vec3& p : mesh.positions) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
  }
  // Only whole triangles whose corners exist.
  const size_t vertexCount = mesh.positions.size();
  // Leftover indices are dropped: seven indices yield at most two triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    indices_.insert(indices_.end(), {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
  }
  if (indices_.empty()) return;
  // Bullet keeps these pointers instead of copying the data, so vertices_ and indices_ must stay
  // unchanged for as long as shape_ is in use.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(indices_.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(vertexCount);
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
  part.m_vertexStride = 3 * sizeof(float);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  arrays_->addIndexedMesh(part, PHY_INTEGER);
  shape_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
}

TriangleMesh::~TriangleMesh() = default;

std::shared_ptr<TriangleMesh> TriangleMesh::For(const Mesh& mesh) {
  static std::map<uint64_t, std::weak_ptr<TriangleMesh>> cache;
  auto& slot = cache[mesh.id];
  if (auto shared = slot.lock()) return shared;
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  auto built = std::make_shared<TriangleMesh>(mesh);
  // Looked up afresh because the purge above also erased the empty entry that slot referred to.
  cache[mesh.id] = built;
  return built;
}

}  // namespace engine

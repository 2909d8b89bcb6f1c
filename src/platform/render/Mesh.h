#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// Triangle mesh data on the CPU side: positions, normals, and indices (three per triangle,
// counter-clockwise seen from outside). The renderer uploads it once; physics builds mesh
// colliders from the same data.
struct Mesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<uint32_t> indices;
  uint64_t id = NextId();  // identity for GPU caches
  // The same shape with fewer triangles (the same bounds), which the renderer may draw instead at
  // the low quality setting; null when this mesh is drawn at every setting.
  std::shared_ptr<const Mesh> lowDetail;
  // Shared by this mesh and its copies: the GPU copy goes once the last of them is gone.
  std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);

  static uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
  }
};

// The mesh to draw at `level` steps down its chain of low-detail versions (0: the mesh itself),
// or the last one there is.
inline const Mesh& DetailOf(const Mesh& mesh, int level) {
  const Mesh* m = &mesh;
  for (; level > 0 && m->lowDetail; --level) m = m->lowDetail.get();
  return *m;
}

// Primitive shapes centred on the origin, closed, with outward winding. Every round one comes
// with a low-detail version: two thirds of the segments and about five eighths of the rings
// (a third to two thirds of the triangles), the segment counts kept multiples of four and the
// ring counts even, so that its extreme points and bounds stay.
namespace meshes {
std::shared_ptr<Mesh> Box(const glm::vec3& size);
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 8);           // along y
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);                         // along y
std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 24);                             // tip at +y
std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments = 32, int sides = 16);  // in xz
// A box whose edges and corners are rounded with `radius` (at most half the smallest side).
std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int steps = 4);
}  // namespace meshes

}  // namespace engine

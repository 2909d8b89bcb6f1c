/*
 * Turns a part's shape and dimensions into a text key and builds a mesh only when the map holds
 * none under that key. Colour, placement and scale stay out of the key, so parts that differ only
 * in those share one mesh. The map keeps a reference to what it stores, so a mesh outlives the
 * parts that asked for it.
 */
#include "content/FigureMeshes.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Mesh.h"

namespace {

// Five significant digits are kept: radii 0.1234561 and 0.1234562 both print as 0.12346 and share
// the mesh built first.
std::string Key(const FigureData::Part& p) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s %.5g %.5g %.5g %.5g %.5g %.5g %.5g", FigureData::ShapeName(p.shape), p.radius,
                p.height, p.size.x, p.size.y, p.size.z, p.major, p.minor);
  return buf;
}

std::shared_ptr<engine::Mesh> Make(const FigureData::Part& p) {
  namespace meshes = engine::meshes;
  using Shape = FigureData::Shape;
  // Small parts (eyes, teeth, stitches) get fewer segments: they cover a few pixels.
  const bool small = std::max({p.radius, p.height * 0.5f, p.major}) < 0.05f;
  // A sphere of radius 0.04 gets 12 by 8 segments, one of 0.05 gets 24 by 16.
  const int segments = small ? 12 : 24;
  switch (p.shape) {
    case Shape::Group:
      return nullptr;
    case Shape::Sphere:
      return meshes::Sphere(p.radius, segments, small ? 8 : 16);
    case Shape::Capsule:
      return meshes::Capsule(p.radius, p.height, segments, small ? 6 : 8);
    case Shape::Box:
      return meshes::Box(p.size);
    case Shape::Cylinder:
      return meshes::Cylinder(p.radius, p.height, segments);
    case Shape::Cone:
      return meshes::Cone(p.radius, p.height, segments);
    case Shape::Torus:
      return meshes::Torus(p.major, p.minor, small ? 16 : 32, small ? 8 : 12);
  }
  return nullptr;
}

}  // namespace

FigureMeshes& FigureMeshes::Shared() {
  static FigureMeshes shared;
  return shared;
}

std::shared_ptr<engine::Mesh> FigureMeshes::For(const FigureData::Part& part) {
  if (part.shape == FigureData::Shape::Group) return nullptr;
  const std::string key = Key(part);
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  auto mesh = Make(part);
  meshes_.emplace(key, mesh);
  return mesh;
}

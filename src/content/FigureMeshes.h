#pragma once

#include <map>
#include <memory>
#include <string>

#include "content/FigureData.h"

namespace engine {
struct Mesh;
}

// The primitive meshes of figure parts, one per shape and parameters, shared by every part (of
// every figure) that asks for the same one, so the GPU and the physics keep one copy each.
class FigureMeshes {
 public:
  static FigureMeshes& Shared();

  // Null for a group.
  std::shared_ptr<engine::Mesh> For(const FigureData::Part& part);
  size_t size() const { return meshes_.size(); }

 private:
  std::map<std::string, std::shared_ptr<engine::Mesh>> meshes_;
};

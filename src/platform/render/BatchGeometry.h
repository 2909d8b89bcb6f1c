#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;

// The merged GPU buffers of one MeshBatch: every member's mesh in one vertex buffer, each vertex
// tagged with its part's index within its chunk, split into chunks of at most `maxParts` parts
// (one draw call each; the shader takes the chunk's placements and materials as uniform arrays).
// Mirrored parts have their triangles turned around here, so the whole batch draws with one
// winding. The batch's large parts (walls, floors) go into the buffers after the rest: what
// stands in front of them is then drawn first, and their pixels behind it fail the depth test
// before they are shaded.
class BatchGeometry {
 public:
  struct Part {
    const MeshRenderer* renderer = nullptr;
    uint64_t meshId = 0;  // of the member's mesh (not of its low-detail version)
    bool mirrored = false;
    int detail = 0;             // steps down its mesh's low-detail versions (DetailOf)
    glm::vec3 boundsMin{0.0f};  // local bounding box of the member's mesh at full detail
    glm::vec3 boundsMax{0.0f};
  };
  struct Chunk {
    std::vector<int> members;  // the member of each of the chunk's slots
    int partCount = 0;
    size_t indexOffset = 0;  // in indices
    int indexCount = 0;
  };

  // Parts at least this fraction of the batch's largest part (in world size) count as large.
  static constexpr float kLargePart = 0.5f;

  BatchGeometry() = default;
  ~BatchGeometry();
  BatchGeometry(const BatchGeometry&) = delete;
  BatchGeometry& operator=(const BatchGeometry&) = delete;

  // True when the buffers hold exactly these members (same renderers, meshes and mirroring, in
  // this order, each at the detail level `detail` gives it); `worlds` are their world matrices.
  bool Matches(const std::vector<MeshRenderer*>& members, const std::vector<glm::mat4>& worlds,
               const std::vector<char>& detail) const;
  // Merges the members' meshes anew, each at its level of `detail` (see DetailOf).
  // Returns the number of vertices uploaded.
  size_t Build(const std::vector<MeshRenderer*>& members, const std::vector<glm::mat4>& worlds, int maxParts,
               const std::vector<char>& detail);

  // The chunk's part placements for the shader, slot by slot: the world matrix of each shown
  // part, a matrix that collapses every vertex to one point (nothing drawn) for the others.
  static void ChunkPlacements(const Chunk& chunk, const std::vector<glm::mat4>& worlds, const std::vector<char>& shown,
                              std::vector<glm::mat4>* out);

  const std::vector<Part>& parts() const { return parts_; }
  const std::vector<Chunk>& chunks() const { return chunks_; }
  unsigned vao() const { return vao_; }
  // The world size (bounding-box diagonal) of the largest part when the buffers were built.
  float largestPart() const { return largestPart_; }
  uint64_t lastUsed = 0;
  std::weak_ptr<const bool> owner;  // the MeshBatch's lifetime: the buffers go with it

 private:
  void Release();

  std::vector<Part> parts_;
  std::vector<Chunk> chunks_;
  float largestPart_ = 0.0f;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
};

}  // namespace engine

/*
 * Bakes many meshes into one vertex buffer and one index buffer, uploaded under a single vertex
 * array. Build keeps a record of what each member was built from, and Matches compares it with the
 * current members to tell whether the buffers still fit. Positions stay in mesh space and the
 * world matrices decide only winding and order, so a part may move without a rebuild until its
 * mirroring flips. ChunkPlacements lists the matrices in the slot order that Build stored in the
 * chunk.
 */
#include "platform/render/BatchGeometry.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <numeric>

#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

struct BatchVertex {
  float x, y, z;
  float nx, ny, nz;
  float part;
};

// The determinant is negative when an odd number of axes is flipped: scale (-1, 1, 1) gives -1,
// while (-1, -1, 1) gives 1, a plain half turn that keeps the winding.
bool Mirrored(const glm::mat4& world) { return glm::determinant(glm::mat3(world)) < 0.0f; }

}  // namespace

BatchGeometry::~BatchGeometry() { Release(); }

void BatchGeometry::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
}

bool BatchGeometry::Matches(const std::vector<MeshRenderer*>& members, const std::vector<glm::mat4>& worlds,
                            const std::vector<char>& detail) const {
  // Has to come first, since the loop indexes parts_ by member position.
  if (members.size() != parts_.size()) return false;
  for (size_t i = 0; i < members.size(); ++i) {
    const Part& p = parts_[i];
    if (p.renderer != members[i] || p.meshId != members[i]->mesh->id || p.mirrored != Mirrored(worlds[i]) ||
        p.detail != detail[i])
      return false;
  }
  return true;
}

void BatchGeometry::ChunkPlacements(const Chunk& chunk, const std::vector<glm::mat4>& worlds,
                                    const std::vector<char>& shown, std::vector<glm::mat4>* out) {
  // Sends every vertex to (0, 0, 0, 1), so the triangles have no area. A hidden part still takes
  // its slot, or the matrices after it would shift onto the wrong parts.
  glm::mat4 hidden(0.0f);
  hidden[3][3] = 1.0f;
  out->clear();
  for (const int i : chunk.members) {
    const auto k = static_cast<size_t>(i);
    out->push_back(shown[k] ? worlds[k] : hidden);
  }
}

size_t BatchGeometry::Build(const std::vector<MeshRenderer*>& members, const std::vector<glm::mat4>& worlds,
                            int maxParts, const std::vector<char>& detail) {
  Release();
  parts_.clear();
  chunks_.clear();
  std::vector<float> radius(members.size(), 0.0f);  // world diagonals
  for (size_t i = 0; i < members.size(); ++i) {
    Part part{members[i], members[i]->mesh->id, Mirrored(worlds[i]), detail[i], glm::vec3(0.0f), glm::vec3(0.0f)};
    const std::vector<glm::vec3>& full = members[i]->mesh->positions;
    // Starting from a real vertex keeps the origin out of the box; an empty mesh keeps a zero box
    // and so a radius of 0.
    if (!full.empty()) part.boundsMin = part.boundsMax = full[0];
    for (const glm::vec3& p : full) {
      part.boundsMin = glm::min(part.boundsMin, p);
      part.boundsMax = glm::max(part.boundsMax, p);
    }
    const glm::mat4& w = worlds[i];
    // The longest matrix column is the largest axis scale, so the radius is an upper estimate: a
    // diagonal of 2 under scale (1, 3, 1) counts as 6.
    const float scale =
        std::max({glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])), glm::length(glm::vec3(w[2]))});
    radius[i] = glm::length(part.boundsMax - part.boundsMin) * scale;
    parts_.push_back(part);
  }
  largestPart_ = radius.empty() ? 0.0f : *std::max_element(radius.begin(), radius.end());
  std::vector<int> order(members.size());
  std::iota(order.begin(), order.end(), 0);
  // Only the batch's large parts move, to the end in their own order: small parts keep theirs,
  // since where two touch (a catchlight on a pupil) the one drawn later shows.
  std::stable_partition(order.begin(), order.end(),
                        [&](int k) { return radius[static_cast<size_t>(k)] < largestPart_ * kLargePart; });
  std::vector<BatchVertex> vertices;
  std::vector<uint32_t> indices;
  for (const int member : order) {
    const auto i = static_cast<size_t>(member);
    // With maxParts 2, five members make chunks of 2, 2 and 1.
    if (chunks_.empty() || chunks_.back().partCount == maxParts) chunks_.push_back({{}, 0, indices.size(), 0});
    Chunk& chunk = chunks_.back();
    const Mesh& mesh = DetailOf(*members[i]->mesh, detail[i]);
    const bool mirrored = parts_[i].mirrored;
    // Counts vertices over the whole buffer, so indices need no offset per chunk, whereas the slot
    // restarts at 0 in each chunk.
    const auto base = static_cast<uint32_t>(vertices.size());
    const auto slot = static_cast<float>(chunk.partCount);
    for (size_t v = 0; v < mesh.positions.size(); ++v) {
      const glm::vec3& p = mesh.positions[v];
      const glm::vec3 n = v < mesh.normals.size() ? mesh.normals[v] : glm::vec3(0.0f, 1.0f, 0.0f);
      vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, slot});
    }
    // The bound skips an incomplete triangle at the end of the index list.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      // A mirrored placement turns the triangles around; swapping two corners turns them back.
      const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
      indices.insert(indices.end(), {base + a, mirrored ? base + c : base + b, mirrored ? base + b : base + c});
    }
    chunk.indexCount = static_cast<int>(indices.size() - chunk.indexOffset);
    chunk.members.push_back(member);
    ++chunk.partCount;
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BatchVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  // The vertex array records this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  const GLsizei stride = sizeof(BatchVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(BatchVertex, part)));
  glBindVertexArray(0);
  return vertices.size();
}

}  // namespace engine

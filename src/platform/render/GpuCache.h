#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/BatchGeometry.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"

namespace engine {

class RenderTexture;

// Counts of GPU work, for tests and benchmarks.
struct RenderStats {
  uint64_t textureUploads = 0;
  uint64_t texturesReleased = 0;  // GPU copies deleted because their texture was gone
  uint64_t meshUploads = 0;
  uint64_t batchBuilds = 0;   // merged buffers of a MeshBatch made anew
  uint64_t drawCalls = 0;     // since the start
  uint64_t litTriangles = 0;  // of the lit meshes, since the start
  uint64_t frames = 0;
  uint64_t lastFrameDrawCalls = 0;  // of the last frame drawn into the window's frame
  uint64_t lastFrameLitTriangles = 0;
  double lastFrameSeconds = 0.0;  // wall time of the last DrawFrame, uploads included
};

// The GPU copies of meshes (by Mesh::id) and textures (by Texture::id and version), made on
// first use and kept while they are used; unchanged data is never uploaded again. Entries
// unused for a while are dropped; render targets live as long as their RenderTexture.
class GpuCache {
 public:
  struct MeshBuffers {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
    uint64_t lastUsed = 0;
    glm::vec3 boundsMin{0.0f};  // local bounding box, for fitting the shadow map
    glm::vec3 boundsMax{0.0f};
    std::weak_ptr<const bool> owner;  // the mesh's lifetime
  };
  struct BoundTexture {
    unsigned id = 0;
    bool flipV = false;  // render targets hold their rows bottom first
  };

  explicit GpuCache(RenderStats& stats) : stats_(stats) {}
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const MeshBuffers& Buffers(const Mesh& mesh);
  // The merged buffers of a MeshBatch (by its id), empty until built; they go with `owner`.
  BatchGeometry& Batch(uint64_t batchId, const std::shared_ptr<const bool>& owner);
  BoundTexture Get(const Texture& texture);
  // The framebuffer of a render texture, sized to it.
  GlRenderTarget& Target(const RenderTexture& target, int samples);
  // A plain white (or transparent) texture for plain quads.
  unsigned White();
  unsigned Transparent();
  // Marks the start of a frame and drops the copies of textures and meshes that are gone, and what
  // has not been used for a while.
  void NextFrame();

 private:
  struct TextureEntry {
    unsigned id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    bool pinned = false;              // its texture gave up its pixels: it could not be uploaded again
    std::weak_ptr<const bool> owner;  // the texture's lifetime
  };
  struct TargetEntry {
    std::weak_ptr<Texture> owner;
    std::unique_ptr<GlRenderTarget> target;
  };
  void Upload(const Texture& texture, TextureEntry& entry);

  RenderStats& stats_;
  uint64_t frame_ = 1;
  std::unordered_map<uint64_t, MeshBuffers> meshes_;
  std::unordered_map<uint64_t, TextureEntry> textures_;
  std::unordered_map<uint64_t, TargetEntry> targets_;
  std::unordered_map<uint64_t, std::unique_ptr<BatchGeometry>> batches_;
  unsigned white_ = 0;
  unsigned transparent_ = 0;
};

}  // namespace engine

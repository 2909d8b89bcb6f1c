#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/render/SceneItems.h"

namespace engine {

class GpuCache;
class MeshRenderer;
struct RenderStats;

// A depth map of the opaque meshes seen from the shadow light (a directional light from
// world-space `direction`), fitted around them each time it is drawn. The lit shader samples it
// with filtering so that shapes ground themselves with soft contact shadows.
class ShadowMap {
 public:
  ShadowMap(GpuCache& cache, RenderStats& stats) : cache_(cache), stats_(stats) {}
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  // `batchedDefines` are those of the scene pass's batched shader (the parts per draw).
  bool Init(bool gles, const std::string& batchedDefines, std::string* error);

  // Draws the casters (single meshes and the shown parts of batches); false when there is
  // nothing to shadow. Leaves the framebuffer unbound.
  bool Draw(const std::vector<const MeshRenderer*>& casters, const std::vector<BatchDraw>& batches,
            const glm::vec3& direction);
  // Texels along each side (a new depth texture when it changes).
  void SetSize(int size);
  int size() const { return size_; }
  // Casters are drawn with their meshes' low-detail versions: two steps down those no larger than
  // kCoarseTexels in radius (the filtered map is too soft to show their facets), one step the
  // larger ones (whose coarser facets would let light through their shadows).
  void SetLowDetail(bool low) { lowDetail_ = low; }
  static constexpr float kCoarseTexels = 15.0f;
  // The detail level (see DetailOf) to cast a shadow with for a world radius, given the level it
  // has now (a margin before it turns back, so that a part swaying around the limit keeps one).
  int DetailFor(float worldRadius, int now) const;
  // World position -> shadow map coordinates (0..1) and depth.
  const glm::mat4& lightMatrix() const { return lightMatrix_; }
  // The size of one texel in world units (for the normal offset against acne).
  float texelWorldSize() const { return texelWorld_; }
  unsigned texture() const { return texture_; }

 private:
  GpuCache& cache_;
  RenderStats& stats_;
  // Fits the light's view around the casters' world bounds.
  void Fit(const std::vector<const MeshRenderer*>& casters, const std::vector<BatchDraw>& batches,
           const glm::vec3& direction, glm::mat4* viewProjection);
  void DrawBatches(const std::vector<BatchDraw>& batches, const glm::mat4& viewProjection);

  GlShader depth_;
  GlShader depthBatched_;
  int modelUniform_ = -1;
  int viewProjectionUniform_ = -1;
  unsigned texture_ = 0;
  unsigned framebuffer_ = 0;
  int size_ = 1024;
  bool lowDetail_ = false;
  glm::mat4 lightMatrix_{1.0f};
  float texelWorld_ = 0.0f;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/render/Lighting.h"
#include "platform/render/SceneItems.h"
#include "platform/render/ShadowMap.h"

namespace engine {

class Camera;
class GpuCache;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
struct RenderStats;

// Draws one camera's view into the bound framebuffer: lit opaque meshes with depth, then
// transparent meshes far to near, then sprites and particles by sorting order and distance.
class ScenePass {
 public:
  ScenePass(GpuCache& cache, RenderStats& stats) : cache_(cache), stats_(stats), shadows_(cache, stats) {}
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;
  // Makes the buffers; the programs wait for BuildPrograms, which the renderer calls before
  // anything is drawn in 3D (a menu in 2D starts without linking them).
  void Init(bool gles);
  bool BuildPrograms(std::string* error);
  bool built() const { return built_; }

  void SetShadowMapSize(int size) { shadows_.SetSize(size); }
  // Four filtered shadow taps instead of nine (soft edges at less than half the cost).
  void SetCheapShadowFilter(bool cheap) { cheapShadowFilter_ = cheap; }
  // Draws meshes with their low-detail versions (where they have one): always in the shadow map,
  // and in the view where they are small on screen.
  void SetLowDetail(bool low) {
    lowDetail_ = low;
    shadows_.SetLowDetail(low);
  }
  // Low-detail meshes are drawn in a view while they are no larger on screen than this radius in
  // pixels: there their facets stay within about a pixel of the full mesh. A part of a batch
  // drawn at low detail turns back only above kFullDetailPixels, so that one swaying around the
  // limit does not rebuild its batch every frame.
  static constexpr float kLowDetailPixels = 64.0f;
  static constexpr float kFullDetailPixels = 72.0f;
  // Finds (and where members or their detail changed, rebuilds) the merged buffers of each
  // batch; once a frame. At low detail each part's detail is chosen by its size in the view of
  // `screen` (the camera that draws the screen; null: none).
  void PrepareBatches(SceneItems& items, const Camera* screen);
  // Draws the shadow map for the camera's next Draw (binds its own framebuffer).
  void DrawShadows(const Camera& camera, const SceneItems& items, const Lighting& lighting);
  void Draw(const Camera& camera, const SceneItems& items, const Lighting& lighting);

 private:
  struct QuadVertex {
    float x, y, z, u, v;
    uint8_t r, g, b, a;
    float additive;
  };
  struct Transparent {
    int order = 0;
    float distance = 0.0f;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
  };
  // Which batch parts the camera sees; translucent ones go to `blended` instead. `shadows`: for
  // the shadow map (the all-low-detail buffers whenever there are some).
  std::vector<BatchDraw> VisibleBatches(const Camera& camera, const SceneItems& items,
                                        std::vector<const MeshRenderer*>* blended, bool shadows) const;
  // The detail of each part of the batch in the shadow map, given the shadow buffers as they are
  // (`current`, whose bounds serve where they hold the part already).
  std::vector<char> ShadowDetail(const SceneItems::Batch& batch, const BatchGeometry& current) const;
  // Which parts of the batch to draw at low detail in the view of `screen`, from their bounds in
  // `bounds` and the detail `current` gives them now.
  static std::vector<char> SmallParts(const Camera& screen, const SceneItems::Batch& batch, const BatchGeometry& bounds,
                                      const BatchGeometry& current);
  // The radius in pixels of a world sphere seen by the camera (whose view-projection is `vp`).
  static float PixelRadius(const Camera& camera, const glm::mat4& vp, const glm::vec3& centre, float radius);
  void BuildQuads();
  void SetFrameUniforms(const GlShader& shader, const Camera& camera, const Lighting& lighting);
  void DrawMeshes(const Camera& camera, const std::vector<const MeshRenderer*>& list, bool transparent,
                  const Lighting& lighting);
  void DrawBatches(const Camera& camera, const std::vector<BatchDraw>& batches, const Lighting& lighting);
  void DrawQuads(const Camera& camera, std::vector<Transparent>& list);
  void AppendSprite(const SpriteRenderer& sprite);
  void AppendParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up);
  void FlushQuads(unsigned texture);

  GpuCache& cache_;
  RenderStats& stats_;
  ShadowMap shadows_;
  bool haveShadows_ = false;
  bool lowDetail_ = false;
  bool cheapShadowFilter_ = false;
  bool gles_ = false;
  bool built_ = false;
  GlShader lit_;
  GlShader litBatched_;
  int maxParts_ = 1;
  GlShader unlit_;
  unsigned quadVao_ = 0;
  unsigned quadVbo_ = 0;
  std::vector<QuadVertex> quads_;
};

}  // namespace engine

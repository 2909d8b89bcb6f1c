/*
 * Renders scene depth from the light's direction into a depth texture, for later shadow
 * comparisons. Init builds two depth shaders, one placing each mesh by its own matrix and one
 * picking a matrix per batch part, and the framebuffer around the texture. For each map, Draw
 * first has Fit wrap the casters in a sphere, which yields the light's projection, the lookup
 * matrix and the world size of a texel. It then draws the batches and the single meshes, with
 * DetailFor using that texel size to choose each single mesh's detail.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Node.h"
#include "platform/render/BatchGeometry.h"
#include "platform/render/GpuCache.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// BATCHED: the placement comes from the part's slot of a MeshBatch chunk.
const char* kDepthVertex = R"(
#ifdef BATCHED
uniform mat4 uModels[MAX_PARTS];
in float aPart;
#define MODEL uModels[int(aPart + 0.5)]
#else
uniform mat4 uModel;
#define MODEL uModel
#endif
uniform mat4 uViewProjection;
in vec3 aPosition;
void main() { gl_Position = uViewProjection * MODEL * vec4(aPosition, 1.0); }
)";

// Grows the box by the world corners of a local box placed by `model`.
void Enclose(const glm::vec3& boundsMin, const glm::vec3& boundsMax, const glm::mat4& model, glm::vec3& low,
             glm::vec3& high) {
  // The three bits of the index pick min or max per axis: corner 5 (binary 101) takes max x, min y
  // and max z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? boundsMax.x : boundsMin.x, (corner & 2) ? boundsMax.y : boundsMin.y,
                          (corner & 4) ? boundsMax.z : boundsMin.z);
    const glm::vec3 world(model * glm::vec4(local, 1.0f));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
}

const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

}  // namespace

// Names still at zero were never created, so an object that was not initialised makes no GL calls
// here.
ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

// `batchedDefines` has to supply BATCHED and MAX_PARTS, since the shared vertex source takes its
// part matrices only under them. On success or an incomplete framebuffer, framebuffer 0 is left
// bound.
bool ShadowMap::Init(bool gles, const std::string& batchedDefines, std::string* error) {
  if (!depth_.Build(gles, kDepthVertex, kDepthFragment, {{0, "aPosition"}}, error)) return false;
  if (!depthBatched_.Build(gles, kDepthVertex, kDepthFragment, {{0, "aPosition"}, {2, "aPart"}}, error, batchedDefines))
    return false;
  modelUniform_ = depth_.Uniform("uModel");
  viewProjectionUniform_ = depth_.Uniform("uViewProjection");
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the result of the depth test rather than the
  // depth, and linear filtering can blend neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour output and reads are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete && error) *error = "the shadow map framebuffer is incomplete";
  return complete;
}

void ShadowMap::Fit(const std::vector<const MeshRenderer*>& casters, const std::vector<BatchDraw>& batches,
                    const glm::vec3& direction, glm::mat4* viewProjection) {
  // A sphere around the world bounds of every caster.
  glm::vec3 low(1e30f);
  // The box starts inside out, so the first corner enclosed sets both ends.
  glm::vec3 high(-1e30f);
  for (const MeshRenderer* m : casters) {
    // Full-detail bounds serve here because the detail choice needs the texel size this fit
    // produces.
    const GpuCache::MeshBuffers& b = cache_.Buffers(*m->mesh);
    Enclose(b.boundsMin, b.boundsMax, m->node().WorldMatrix(), low, high);
  }
  for (const BatchDraw& draw : batches) {
    const auto& parts = draw.geometry->parts();
    for (size_t i = 0; i < parts.size(); ++i) {
      if (draw.shown[i]) Enclose(parts[i].boundsMin, parts[i].boundsMax, draw.batch->worlds[i], low, high);
    }
  }
  const glm::vec3 centre = (low + high) * 0.5f;
  // The floor keeps the projection from collapsing to zero volume for a point-sized caster.
  const float radius = std::max(glm::length(high - low) * 0.5f, 0.01f);
  const glm::vec3 toLight = glm::normalize(direction);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light uses
  // z instead.
  const glm::vec3 up = std::abs(toLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 view = glm::lookAt(centre + toLight * radius * 2.0f, centre, up);
  // With radius 10 the eye sits 20 from the centre, so the sphere spans depths 10 to 30, inside
  // the planes at 5 and 35.
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
  *viewProjection = projection * view;
  // Scales, then shifts, clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes 0
  // and 1 becomes 1.
  const glm::mat4 bias =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  lightMatrix_ = bias * *viewProjection;
  // The map spans the sphere's diameter: radius 10 at size 2000 gives 0.01 world units a texel.
  texelWorld_ = 2.0f * radius / static_cast<float>(size_);
}

void ShadowMap::DrawBatches(const std::vector<BatchDraw>& batches, const glm::mat4& viewProjection) {
  if (batches.empty()) return;
  depthBatched_.Use();
  glUniformMatrix4fv(depthBatched_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const int models = depthBatched_.Uniform("uModels");
  std::vector<glm::mat4> placements;
  for (const BatchDraw& draw : batches) {
    glBindVertexArray(draw.geometry->vao());
    for (const BatchGeometry::Chunk& chunk : draw.geometry->chunks()) {
      BatchGeometry::ChunkPlacements(chunk, draw.batch->worlds, draw.shown, &placements);
      // One upload covers the chunk's matrices; the vertex shader selects among them by aPart.
      glUniformMatrix4fv(models, chunk.partCount, GL_FALSE, glm::value_ptr(placements[0]));
      glDrawElements(GL_TRIANGLES, chunk.indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(chunk.indexOffset * sizeof(uint32_t)));
      ++stats_.drawCalls;
    }
  }
}

int ShadowMap::DetailFor(float worldRadius, int now) const {
  if (!lowDetail_) return 0;
  if (texelWorld_ <= 0.0f) return 1;  // not fitted yet
  const float texels = worldRadius / texelWorld_;
  return texels <= (now == 2 ? kCoarseTexels * 1.15f : kCoarseTexels) ? 2 : 1;
}

// Before Init there is no texture, so the size is only stored for Init to use. Later, the storage
// is reallocated under the same texture name, which keeps it attached to the framebuffer.
void ShadowMap::SetSize(int size) {
  if (size == size_ || !texture_) {
    size_ = size;
    return;
  }
  size_ = size;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Returns false with nothing to cast, leaving GL state and the last fit untouched. Otherwise
// framebuffer 0 is bound on return and the viewport still has the map's size, so the caller must
// set its own.
bool ShadowMap::Draw(const std::vector<const MeshRenderer*>& casters, const std::vector<BatchDraw>& batches,
                     const glm::vec3& direction) {
  if (casters.empty() && batches.empty()) return false;
  glm::mat4 viewProjection(1.0f);
  // Has to come before the mesh loop, where DetailFor reads the texel size set here.
  Fit(casters, batches, direction, &viewProjection);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys both the scissor box and the depth mask, so either could leave old depths in the
  // map.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Back faces only: the lit surfaces never compare against themselves (no acne).
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glFrontFace(GL_CCW);
  DrawBatches(batches, viewProjection);
  depth_.Use();
  glUniformMatrix4fv(viewProjectionUniform_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const MeshRenderer* m : casters) {
    const glm::mat4 model = m->node().WorldMatrix();
    const GpuCache::MeshBuffers& full = cache_.Buffers(*m->mesh);
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    // The half diagonal times the largest axis scale bounds the mesh's world radius: a 2 by 2 by 1
    // box at scale 2 gives 3. No earlier detail is kept for single meshes, hence the 0.
    const int detail = DetailFor(glm::length(full.boundsMax - full.boundsMin) * 0.5f * scale, 0);
    const GpuCache::MeshBuffers& b = cache_.Buffers(DetailOf(*m->mesh, detail));
    // A negative determinant means a mirrored placement, which reverses the winding; without the
    // switch the wrong faces would be culled.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
    glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

}  // namespace engine

/*
 * Turns the gathered scene items into GL draws for one camera, using one lit shader in a plain and
 * a batched variant and one unlit shader for textured quads. Init and BuildPrograms come first,
 * then PrepareBatches each frame, since the batch draws read the merged buffers it stores in the
 * items. For each camera, DrawShadows leaves a depth map and a flag that the following Draw reads
 * through its frame uniforms. Draw sorts what the camera's mask lets through into opaque, blended
 * and quad lists, and changes the blend and depth state between them. Sprites and particles become
 * world-space vertices in one shared array, which is sent off whenever the texture changes.
 */
#include "platform/render/ScenePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/render/BatchGeometry.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuCache.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// BATCHED: the placement and material come from the part's slot in uniform arrays (a MeshBatch
// chunk); the normal matrix is the cofactor matrix, which is the inverse transpose up to a
// factor of the determinant, signed so that mirrored parts keep outward normals.
const char* kLitVertex = R"(
#ifdef BATCHED
uniform mat4 uModels[MAX_PARTS];
uniform vec4 uMaterials[MAX_PARTS * 2];
in float aPart;
flat out vec4 vMaterial;
flat out vec3 vEmission;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec3 aNormal;
out vec3 vPosition;
out vec3 vNormal;
void main() {
#ifdef BATCHED
  int part = int(aPart + 0.5);
  mat4 model = uModels[part];
  mat3 m = mat3(model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = (dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0) * (cofactor * aNormal);
  vMaterial = uMaterials[part * 2];
  vEmission = uMaterials[part * 2 + 1].rgb;
#else
  mat4 model = uModel;
  vNormal = uNormalMatrix * aNormal;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  vPosition = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Soft studio lighting in linear space: a wrapped warm key, a cool fill, a hemisphere ambient,
// a rim on the silhouette and a normalised Blinn-Phong highlight; then a soft shoulder and sRGB.
const char* kLitFragment = R"(
#ifdef BATCHED
flat in vec4 vMaterial;
flat in vec3 vEmission;
#define ALBEDO vMaterial.rgb
#define ALPHA 1.0
#define GLOSS vMaterial.a
#define EMISSION vEmission
#else
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
#define ALBEDO uColor.rgb
#define ALPHA uColor.a
#define GLOSS uGloss
#define EMISSION uEmission
#endif
uniform vec3 uEye;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uRimDir;
uniform vec3 uRimColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uWrap;
uniform float uExposure;
uniform float uOrtho;
uniform vec3 uForward;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uLightMatrix;
uniform float uShadowStrength;
uniform float uShadowOffset;
uniform vec3 uShadowDir;
uniform vec3 uShadowTaps[9];  // offset in filter steps, weight
uniform int uShadowTapCount;
in vec3 vPosition;
in vec3 vNormal;
layout(location = 0) out vec4 fragColor;
// 1 where the shadow light reaches, towards 0 in shadow; filtered taps (whose weights sum to
// nine) for soft edges.
float Shadow(vec3 n) {
  if (uShadowStrength <= 0.0) return 1.0;
  vec4 p = uLightMatrix * vec4(vPosition + n * uShadowOffset, 1.0);
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = vec2(1.3 / float(textureSize(uShadowMap, 0).x));
  float lit = 0.0;
  for (int i = 0; i < uShadowTapCount; ++i) {
    lit += uShadowTaps[i].z * texture(uShadowMap, vec3(p.xy + uShadowTaps[i].xy * texel, p.z));
  }
  // Faces turned away from the shadow light are shaded by the key's falloff already.
  float facing = smoothstep(-0.05, 0.3, dot(n, uShadowDir));
  return mix(1.0, mix(1.0, lit / 9.0, facing), uShadowStrength);
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float shadow = Shadow(n);
  vec3 v = uOrtho > 0.5 ? -uForward : normalize(uEye - vPosition);
  vec3 albedo = ALBEDO;
  float key = max((dot(n, uKeyDir) + uWrap) / (1.0 + uWrap), 0.0);
  key = key * key * (3.0 - 2.0 * key);
  float fill = max((dot(n, uFillDir) + 0.6) / 1.6, 0.0);
  vec3 ambient = mix(uGround, uSky, dot(n, vec3(0.0, 1.0, 0.0)) * 0.5 + 0.5);
  vec3 light = ambient * mix(1.0, shadow, 0.4) + uKeyColor * key * shadow + uFillColor * fill;
  float facing = max(dot(n, v), 0.0);
  float rim = pow(1.0 - facing, 3.0) * clamp(dot(n, uRimDir) * 0.6 + 0.55, 0.0, 1.0);
  vec3 h = normalize(uKeyDir + v);
  float shininess = mix(6.0, 110.0, GLOSS);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.13 * GLOSS * 0.12;
  spec *= smoothstep(-0.1, 0.3, dot(n, uKeyDir)) * shadow;
  vec3 color = albedo * light + uKeyColor * spec + uRimColor * rim * (0.4 + 0.6 * albedo) + EMISSION;
  color *= uExposure;
  vec3 over = max(color - 0.8, 0.0);
  color = min(color, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
  vec3 srgb = pow(clamp(color, 0.0, 1.0), vec3(1.0 / 2.2));
  fragColor = vec4(srgb * ALPHA, ALPHA);
}
)";

// Sprites and particles share this shader. Their corners are placed in world space on the CPU, so
// no model matrix is needed and quads of different nodes can go out in one draw.
const char* kUnlitVertex = R"(
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
in float aAdditive;
out vec2 vUv;
out vec4 vColor;
out float vAdditive;
void main() {
  vUv = aUv;
  vColor = aColor;
  vAdditive = aAdditive;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Premultiplied output; an additive quad keeps its colour and gives up its coverage.
const char* kUnlitFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
  fragColor = vec4(c.rgb, c.a * (1.0 - vAdditive));
}
)";

// Colours are lit in linear space, and the 2.2 here pairs with the 1/2.2 at the end of the lit
// fragment shader: 0.5 becomes about 0.22. Negative input is raised to zero because a fractional
// power of it is undefined; values above 1 are kept, so emission can exceed 1.
glm::vec3 ToLinear(const glm::vec3& srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// Clamping comes before scaling, so a value out of range cannot wrap round in the byte. 0.5 gives
// 127.5, which lround takes to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The filter shared by meshes, batch parts, sprites and particles, so that one camera mask governs
// them all.
bool Visible(const Camera& camera, const Node& node) {
  const int layer = node.layer();
  // The mask is tested by bit, so layer 3 looks at the value 8. A layer outside 0 to 31 has no bit
  // and passes for any camera; testing the range first also keeps the shift from being undefined.
  return layer < 0 || layer > 31 || (camera.cullingMask & (1u << layer)) != 0;
}

// The world bounding sphere of a local box placed by `world`.
std::pair<glm::vec3, float> WorldSphere(const glm::vec3& boundsMin, const glm::vec3& boundsMax,
                                        const glm::mat4& world) {
  const glm::vec3 centre(world * glm::vec4((boundsMin + boundsMax) * 0.5f, 1.0f));
  // The lengths of the matrix columns are the scales along the local axes. Taking the largest
  // keeps the sphere big enough under uneven scaling: a box 2 units wide each way, scaled by 1, 3
  // and 1, has half a diagonal of 1.73 and gets a radius of about 5.2.
  const float scale =
      std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
  return {centre, glm::length(boundsMax - boundsMin) * 0.5f * scale};
}

// Both lit variants use this one set of locations, although uModel exists only without BATCHED and
// uModels only with it. SetFrameUniforms writes the fields common to both; DrawMeshes and
// DrawBatches each write the ones their own variant declares.
struct LitUniforms {
  int model, normalMatrix, viewProjection, color, emission, gloss, eye, keyDir, keyColor, fillDir, fillColor, rimDir,
      rimColor, sky, ground, wrap, exposure, ortho, forward, lightMatrix, shadowStrength, shadowOffset, shadowDir,
      models, materials, shadowTaps, shadowTapCount;
};

// The names are matched to the fields of LitUniforms by position alone. As all fields are ints, a
// name out of order still compiles and sends values to the wrong uniform, so add to both lists at
// the same place.
LitUniforms Locate(const GlShader& s) {
  return {s.Uniform("uModel"),        s.Uniform("uNormalMatrix"), s.Uniform("uViewProjection"),
          s.Uniform("uColor"),        s.Uniform("uEmission"),     s.Uniform("uGloss"),
          s.Uniform("uEye"),          s.Uniform("uKeyDir"),       s.Uniform("uKeyColor"),
          s.Uniform("uFillDir"),      s.Uniform("uFillColor"),    s.Uniform("uRimDir"),
          s.Uniform("uRimColor"),     s.Uniform("uSky"),          s.Uniform("uGround"),
          s.Uniform("uWrap"),         s.Uniform("uExposure"),     s.Uniform("uOrtho"),
          s.Uniform("uForward"),      s.Uniform("uLightMatrix"),  s.Uniform("uShadowStrength"),
          s.Uniform("uShadowOffset"), s.Uniform("uShadowDir"),    s.Uniform("uModels"),
          s.Uniform("uMaterials"),    s.Uniform("uShadowTaps"),   s.Uniform("uShadowTapCount")};
}

// The shadow filter's taps: offsets in steps of 1.3 texels and weights summing to nine. The full
// one is a 3x3 grid of filtered taps; the cheap one four filtered taps on a rotated grid, whose
// offsets along either axis are four even steps across the same width, so an edge fades as
// evenly and as far as with nine.
std::vector<glm::vec3> ShadowTaps(bool cheap) {
  if (cheap) {
    // The shader multiplies offsets by 1.3 texels, so dividing by 1.3 here makes them come out as
    // 0.4 and 1.2 texels. Along x the four taps then lie at -1.2, -0.4, 0.4 and 1.2, and their
    // weights of 2.25 add up to 9, the number the shader divides by.
    const float n = 0.4f / 1.3f, f = 1.2f / 1.3f;  // 0.4 and 1.2 texels
    return {{-n, -f, 2.25f}, {f, -n, 2.25f}, {n, f, 2.25f}, {-f, n, 2.25f}};
  }
  // Nine taps of weight 1, which also fill the shader's uShadowTaps[9] exactly; a larger grid
  // would need a larger array there.
  std::vector<glm::vec3> taps;
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) taps.emplace_back(static_cast<float>(i), static_cast<float>(j), 1.0f);
  }
  return taps;
}

// Parts per batched draw: each takes six uniform vectors (a placement and a material) of what
// the vertex stage offers, with room left for the frame's own uniforms.
int BatchPartsLimit() {
  // Should the query leave this untouched, the sum below is negative and the clamp still gives a
  // usable limit of one part.
  GLint components = 0;
  glGetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &components);
  // Four components make a vector, and 32 vectors are held back. With 1024 components that is 256
  // - 32 = 224 vectors, or 37 parts; with 4096 the result of 165 is cut to 64.
  return std::clamp((components / 4 - 32) / 6, 1, 64);
}

}  // namespace

// The ids are zero until Init has run, so a pass that was never initialised makes no GL calls for
// them here. Otherwise the GL context has to be current when the pass is destroyed.
ScenePass::~ScenePass() {
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

void ScenePass::Init(bool gles) {
  // Kept for BuildPrograms, which may run much later and needs it for each shader.
  gles_ = gles;
  BuildQuads();
}

// After a success, further calls return at once. A failure leaves built_ false, so a later call
// starts again from the first program.
bool ScenePass::BuildPrograms(std::string* error) {
  if (built_) return true;
  const bool gles = gles_;
  if (!lit_.Build(gles, kLitVertex, kLitFragment, {{0, "aPosition"}, {1, "aNormal"}}, error)) return false;
  lit_.Use();
  // glUniform1i writes to the program in use, hence the Use before it. Unit 1 is where
  // SetFrameUniforms binds the shadow map; unit 0 is left to the quad textures. The sampler
  // setting stays with the program, so once is enough.
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  // This number goes both into the shader text as MAX_PARTS and into the buffers PrepareBatches
  // builds. A chunk with more parts than the shader's arrays hold would index past them, so the
  // two must not drift apart.
  maxParts_ = BatchPartsLimit();
  const std::string batched = "#define BATCHED\n#define MAX_PARTS " + std::to_string(maxParts_) + "\n";
  if (!litBatched_.Build(gles, kLitVertex, kLitFragment, {{0, "aPosition"}, {1, "aNormal"}, {2, "aPart"}}, error,
                         batched))
    return false;
  litBatched_.Use();
  glUniform1i(litBatched_.Uniform("uShadowMap"), 1);
  // The shadow programs get the same defines, since they draw the same merged chunks.
  if (!shadows_.Init(gles, batched, error)) return false;
  // These attribute numbers have to agree with the ones BuildQuads enables.
  if (!unlit_.Build(gles, kUnlitVertex, kUnlitFragment, {{0, "aPosition"}, {1, "aUv"}, {2, "aColor"}, {3, "aAdditive"}},
                    error))
    return false;
  unlit_.Use();
  glUniform1i(unlit_.Uniform("uTexture"), 0);
  built_ = true;
  return true;
}

// Records the layout of QuadVertex in a vertex array once. The buffer has to be bound before the
// pointer calls, because each of them stores the buffer bound at that moment; FlushQuads later
// replaces the contents but keeps the buffer's name, so the layout stays valid.
void ScenePass::BuildQuads() {
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const GLsizei stride = sizeof(QuadVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
  glEnableVertexAttribArray(2);
  // Reads r, g, b and a as one attribute, which relies on the four bytes being adjacent in
  // QuadVertex. GL_TRUE maps 0 to 255 onto 0 to 1 in the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(QuadVertex, additive)));
  glBindVertexArray(0);
}

// Picks a detail for each part, then makes sure the merged buffers hold just that choice. It also
// sets the geometry pointers that Draw and DrawShadows follow, so it has to run before them in a
// frame.
void ScenePass::PrepareBatches(SceneItems& items, const Camera* screen) {
  auto prepare = [&](SceneItems::Batch& batch, uint64_t id, const std::vector<char>& low) {
    BatchGeometry& geometry = cache_.Batch(id, batch.batch->lifetime);
    // A rebuild happens only when the members, placements or details no longer match what the
    // buffers were built from; otherwise last time's buffers are used again.
    if (!geometry.Matches(batch.members, batch.worlds, low)) {
      geometry.Build(batch.members, batch.worlds, maxParts_, low);
      ++stats_.batchBuilds;
    }
    return &geometry;
  };
  for (SceneItems::Batch& batch : items.batches) {
    std::vector<char> low(batch.members.size(), 0);
    // Without low detail this stays null, and VisibleBatches then takes the ordinary geometry for
    // the shadow map too.
    batch.lowGeometry = nullptr;
    if (lowDetail_) {
      BatchGeometry& shadow = cache_.Batch(batch.batch->lowDetailId, batch.batch->lifetime);
      // The shadow buffers come first because SmallParts reads part bounds from them. ShadowDetail
      // in turn looks at those buffers as they stood before this call might rebuild them.
      batch.lowGeometry = prepare(batch, batch.batch->lowDetailId, ShadowDetail(batch, shadow));
      // With no screen camera there is no size to judge by, so all parts are asked for at low
      // detail.
      low = screen
                ? SmallParts(*screen, batch, *batch.lowGeometry, cache_.Batch(batch.batch->id, batch.batch->lifetime))
                : std::vector<char>(batch.members.size(), 1);
    }
    batch.geometry = prepare(batch, batch.batch->id, low);
  }
}

// Measures each part's world radius and lets the shadow map choose a detail from it, along with
// the detail the part has now.
std::vector<char> ScenePass::ShadowDetail(const SceneItems::Batch& batch, const BatchGeometry& current) const {
  const auto& now = current.parts();
  const bool built = now.size() == batch.members.size();
  std::vector<char> detail(batch.members.size(), 1);
  for (size_t i = 0; i < detail.size(); ++i) {
    // The size check comes first and keeps now[i] from being read when the buffers hold a
    // different number of parts. Bounds are reused only for the same renderer in the same slot
    // with the same mesh; a swapped mesh would otherwise be judged by its old size.
    const bool same = built && now[i].renderer == batch.members[i] && now[i].meshId == batch.members[i]->mesh->id;
    glm::vec3 low(0.0f), high(0.0f);
    if (same) {
      low = now[i].boundsMin;
      high = now[i].boundsMax;
    } else {
      const std::vector<glm::vec3>& positions = batch.members[i]->mesh->positions;
      // Starting from the first vertex rather than the origin keeps a mesh that lies away from the
      // origin from getting too large a box. A mesh without vertices keeps zero bounds and so a
      // radius of 0.
      if (!positions.empty()) low = high = positions[0];
      for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
    }
    const float radius = WorldSphere(low, high, batch.worlds[i]).second;
    // A part the buffers do not hold yet counts as being at detail 0.
    detail[i] = static_cast<char>(shadows_.DetailFor(radius, same ? now[i].detail : 0));
  }
  return detail;
}

// Relies on `bounds` having been built from this same batch, because its parts and the batch's
// placements are read by the same index.
std::vector<char> ScenePass::SmallParts(const Camera& screen, const SceneItems::Batch& batch,
                                        const BatchGeometry& bounds, const BatchGeometry& current) {
  const glm::mat4 vp = screen.ProjectionMatrix() * screen.ViewMatrix();
  const auto& parts = bounds.parts();
  const auto& now = current.parts();
  // `current` may be new or hold an earlier set of members; then no part counts as low before, and
  // the stricter limit applies.
  const bool same = now.size() == parts.size();
  std::vector<char> low(parts.size(), 0);
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto [centre, radius] = WorldSphere(parts[i].boundsMin, parts[i].boundsMax, batch.worlds[i]);
    const float pixels = PixelRadius(screen, vp, centre, radius);
    const bool wasLow = same && now[i].renderer == parts[i].renderer && now[i].detail > 0;
    // The two limits leave a band in which a part keeps what it has. At 68 pixels a part already
    // low stays low, as 68 is under 72, while one at full detail stays full, as 68 is over 64.
    low[i] = pixels <= (wasLow ? kFullDetailPixels : kLowDetailPixels) ? 1 : 0;
  }
  return low;
}

float ScenePass::PixelRadius(const Camera& camera, const glm::mat4& vp, const glm::vec3& centre, float radius) {
  // The lower bound keeps a sphere beside or behind the camera from giving a zero or negative
  // divisor; it comes out large instead and so tends to keep full detail.
  const float w = std::max((vp * glm::vec4(centre, 1.0f)).w, camera.nearClip);  // view depth, or 1 when orthographic
  // Element [1][1] is the projection's vertical scale, and half the view height turns the result
  // into pixels. With a scale of 2, radius 1, depth 10 and a view 1000 pixels high, this is 0.2 *
  // 500 = 100.
  return radius * camera.ProjectionMatrix()[1][1] / w * 0.5f * static_cast<float>(camera.pixelSize().y);
}

// Builds one flag per member, in member order, and leaves out batches in which no flag is set. The
// draws point into `items`, which must outlive them.
std::vector<BatchDraw> ScenePass::VisibleBatches(const Camera& camera, const SceneItems& items,
                                                 std::vector<const MeshRenderer*>* blended, bool shadows) const {
  std::vector<BatchDraw> draws;
  for (const SceneItems::Batch& batch : items.batches) {
    BatchDraw draw{&batch, std::vector<char>(batch.members.size(), 0),
                   shadows && batch.lowGeometry ? batch.lowGeometry : batch.geometry};
    bool any = false;
    for (size_t i = 0; i < batch.members.size(); ++i) {
      const MeshRenderer* m = batch.members[i];
      if (!Visible(camera, m->node()) || m->color.a <= 0.0f) continue;
      // Batches are drawn with a fixed alpha of 1, so translucent members leave them and are
      // sorted with the other blended meshes. For the shadow map `blended` is null, and they cast
      // no shadow.
      if (m->color.a < 1.0f) {
        if (blended) blended->push_back(m);
        continue;
      }
      draw.shown[i] = 1;
      any = true;
    }
    if (any) draws.push_back(std::move(draw));
  }
  return draws;
}

void ScenePass::DrawShadows(const Camera& camera, const SceneItems& items, const Lighting& lighting) {
  // Cleared before the early return, so that a camera without shadows does not pick up the map of
  // the one before. SetFrameUniforms then sends a strength of 0, at which the shader skips the
  // lookup.
  haveShadows_ = false;
  if (lighting.shadowStrength <= 0.0f) return;
  std::vector<const MeshRenderer*> casters;
  for (const MeshRenderer* m : items.meshes) {
    // Loose meshes follow the rule used for batch members: anything translucent casts no shadow.
    if (Visible(camera, m->node()) && m->color.a >= 1.0f) casters.push_back(m);
  }
  haveShadows_ = shadows_.Draw(casters, VisibleBatches(camera, items, nullptr, true), lighting.shadowDirection);
}

// Opaque things go first and fill the depth buffer, so that the blended meshes and quads after
// them are hidden where something solid stands in front. PrepareBatches must have run, since the
// batch sort below reads each batch's geometry.
void ScenePass::Draw(const Camera& camera, const SceneItems& items, const Lighting& lighting) {
  std::vector<const MeshRenderer*> opaque;
  std::vector<const MeshRenderer*> blended;
  const glm::vec3 eye = camera.node().worldPosition();
  const glm::vec3 forward = camera.forward();
  for (const MeshRenderer* m : items.meshes) {
    if (!Visible(camera, m->node()) || m->color.a <= 0.0f) continue;
    (m->color.a < 1.0f ? blended : opaque).push_back(m);
  }
  // Adds the translucent batch members to `blended`, so it has to come before that list is sorted.
  std::vector<BatchDraw> batches = VisibleBatches(camera, items, &blended, false);
  // Small batches (figures) before large ones (the set they stand in): the set's pixels behind
  // them then fail the depth test before they are shaded.
  std::stable_sort(batches.begin(), batches.end(), [](const BatchDraw& a, const BatchDraw& b) {
    return a.geometry->largestPart() < b.geometry->largestPart();
  });
  // Distance along the viewing direction, not straight to the eye, so objects in one plane
  // parallel to the screen count as equally far.
  auto depthOf = [&](const Node& n) { return glm::dot(n.worldPosition() - eye, forward); };
  std::sort(blended.begin(), blended.end(),
            [&](const MeshRenderer* a, const MeshRenderer* b) { return depthOf(a->node()) > depthOf(b->node()); });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawBatches(camera, batches, lighting);
  DrawMeshes(camera, opaque, false, lighting);
  glEnable(GL_BLEND);
  // The shaders output colour already multiplied by alpha, hence GL_ONE for the source. A colour
  // of 0.8 at alpha 0.5 arrives as 0.4 and is added to half of what is behind it. An additive quad
  // arrives with alpha 0, so all of the background stays and its colour is added on top.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested but no longer written, so translucent surfaces do not cut holes in each
  // other.
  glDepthMask(GL_FALSE);
  DrawMeshes(camera, blended, true, lighting);

  std::vector<Transparent> quads;
  for (const SpriteRenderer* s : items.sprites) {
    if (Visible(camera, s->node())) quads.push_back({s->sortingOrder, depthOf(s->node()), s, nullptr});
  }
  for (const ParticleSystem* p : items.particles) {
    // Particle systems take order 0: sprites with a negative order are drawn before them and those
    // with a positive one after, whatever the distance.
    if (Visible(camera, p->node())) quads.push_back({0, depthOf(p->node()), nullptr, p});
  }
  DrawQuads(camera, quads);
  // Depth writes go back on because glClear obeys this mask too; left off, a later depth clear
  // would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

// Sends what stays the same for all draws of one lit program in a view. Uniforms belong to a
// program, so the plain and the batched variant each need their own call.
void ScenePass::SetFrameUniforms(const GlShader& shader, const Camera& camera, const Lighting& lighting) {
  const LitUniforms u = Locate(shader);
  shader.Use();
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  const glm::mat3 cameraRotation = glm::mat3_cast(camera.node().worldRotation());
  // The key, fill and rim directions are given relative to the camera and turn with it, so the
  // lighting looks alike from any side. The shadow direction further down is used in world space
  // as it is.
  auto toWorld = [&](const glm::vec3& d) { return glm::normalize(cameraRotation * d); };
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::vec3 eye = camera.node().worldPosition();
  glUniform3fv(u.eye, 1, glm::value_ptr(eye));
  glUniform3fv(u.forward, 1, glm::value_ptr(camera.forward()));
  glUniform1f(u.ortho, camera.projection == Camera::Projection::Orthographic ? 1.0f : 0.0f);
  const glm::vec3 key = toWorld(lighting.keyDirection), fill = toWorld(lighting.fillDirection),
                  rim = toWorld(lighting.rimDirection);
  glUniform3fv(u.keyDir, 1, glm::value_ptr(key));
  glUniform3fv(u.keyColor, 1, glm::value_ptr(lighting.keyColor));
  glUniform3fv(u.fillDir, 1, glm::value_ptr(fill));
  glUniform3fv(u.fillColor, 1, glm::value_ptr(lighting.fillColor));
  glUniform3fv(u.rimDir, 1, glm::value_ptr(rim));
  glUniform3fv(u.rimColor, 1, glm::value_ptr(lighting.rimColor));
  glUniform3fv(u.sky, 1, glm::value_ptr(lighting.skyColor));
  glUniform3fv(u.ground, 1, glm::value_ptr(lighting.groundColor));
  glUniform1f(u.wrap, lighting.wrap);
  glUniform1f(u.exposure, lighting.exposure);
  glUniform1f(u.shadowStrength, haveShadows_ ? lighting.shadowStrength : 0.0f);
  glUniformMatrix4fv(u.lightMatrix, 1, GL_FALSE, glm::value_ptr(shadows_.lightMatrix()));
  // The shader moves the looked-up point along the normal by this distance, one and a half shadow
  // texels, which keeps a lit surface from shadowing itself through the map's coarse steps.
  glUniform1f(u.shadowOffset, shadows_.texelWorldSize() * 1.5f);
  const glm::vec3 shadowDir = glm::normalize(lighting.shadowDirection);
  glUniform3fv(u.shadowDir, 1, glm::value_ptr(shadowDir));
  const std::vector<glm::vec3> taps = ShadowTaps(cheapShadowFilter_);
  glUniform3fv(u.shadowTaps, static_cast<GLsizei>(taps.size()), glm::value_ptr(taps[0]));
  // The cheap filter fills just the first four of the nine array entries, so the shader has to be
  // told where to stop.
  glUniform1i(u.shadowTapCount, static_cast<GLint>(taps.size()));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture());
  // Back to unit 0, so that texture binds that do not choose a unit leave the shadow map alone.
  glActiveTexture(GL_TEXTURE0);
}

// Draws the list in the order given, which for blended meshes must already be far to near.
void ScenePass::DrawMeshes(const Camera& camera, const std::vector<const MeshRenderer*>& list, bool transparent,
                           const Lighting& lighting) {
  if (list.empty()) return;
  const LitUniforms u = Locate(lit_);
  SetFrameUniforms(lit_, camera, lighting);
  const glm::mat4 vp = camera.ProjectionMatrix() * camera.ViewMatrix();
  for (const MeshRenderer* m : list) {
    const glm::mat4 model = m->node().WorldMatrix();
    bool low = lowDetail_ && m->mesh->lowDetail;
    if (low) {
      // The size is measured from the full mesh's bounds whichever version is then drawn. One
      // limit is enough here, unlike in SmallParts, because switching merely selects other buffers
      // and rebuilds nothing.
      const GpuCache::MeshBuffers& full = cache_.Buffers(*m->mesh);
      const auto [centre, radius] = WorldSphere(full.boundsMin, full.boundsMax, model);
      low = PixelRadius(camera, vp, centre, radius) <= kLowDetailPixels;
    }
    const GpuCache::MeshBuffers& buffers = cache_.Buffers(DetailOf(*m->mesh, low ? 1 : 0));
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the model matrix itself would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec3 albedo = ToLinear(glm::vec3(m->color));
    glUniform4f(u.color, albedo.r, albedo.g, albedo.b, transparent ? m->color.a : 1.0f);
    const glm::vec3 emission = ToLinear(m->emission);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    glUniform1f(u.gloss, std::clamp(m->glossiness, 0.0f, 1.0f));
    // A mirrored placement turns the triangles around.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
    glBindVertexArray(buffers.vao);
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.litTriangles += static_cast<uint64_t>(buffers.indexCount / 3);
  }
  // Puts the usual winding back, as the last mesh may have been a mirrored one.
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

// Each chunk is one draw call: its placements and materials go into uniform arrays, and the part
// number stored in each vertex selects the slot.
void ScenePass::DrawBatches(const Camera& camera, const std::vector<BatchDraw>& batches, const Lighting& lighting) {
  if (batches.empty()) return;
  const LitUniforms u = Locate(litBatched_);
  SetFrameUniforms(litBatched_, camera, lighting);
  std::vector<glm::mat4> models;
  std::vector<glm::vec4> materials;
  for (const BatchDraw& draw : batches) {
    const SceneItems::Batch& batch = *draw.batch;
    glBindVertexArray(draw.geometry->vao());
    for (const BatchGeometry::Chunk& chunk : draw.geometry->chunks()) {
      BatchGeometry::ChunkPlacements(chunk, batch.worlds, draw.shown, &models);
      materials.clear();
      // Hidden parts get their materials too. The shader reads part p at entries 2p and 2p + 1, so
      // skipping one would shift the colours of those after it. The first entry carries gloss in
      // its fourth component, where a colour would have alpha.
      for (const int i : chunk.members) {
        const MeshRenderer* m = batch.members[static_cast<size_t>(i)];
        materials.emplace_back(ToLinear(glm::vec3(m->color)), std::clamp(m->glossiness, 0.0f, 1.0f));
        materials.emplace_back(ToLinear(m->emission), 0.0f);
      }
      glUniformMatrix4fv(u.models, chunk.partCount, GL_FALSE, glm::value_ptr(models[0]));
      glUniform4fv(u.materials, chunk.partCount * 2, glm::value_ptr(materials[0]));
      // The offset is counted in indices while GL expects bytes, hence the multiplication.
      glDrawElements(GL_TRIANGLES, chunk.indexCount, GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(chunk.indexOffset * sizeof(uint32_t)));
      ++stats_.drawCalls;
      stats_.litTriangles += static_cast<uint64_t>(chunk.indexCount / 3);
    }
  }
  glBindVertexArray(0);
}

void ScenePass::DrawQuads(const Camera& camera, std::vector<Transparent>& list) {
  if (list.empty()) return;
  // Sorting order decides first and distance, farthest first, only within one order. The stable
  // sort keeps the gathered order for equal items, so they do not swap places and flicker from
  // frame to frame.
  std::stable_sort(list.begin(), list.end(), [](const Transparent& a, const Transparent& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  // A sprite may be seen from behind or be mirrored by its node, and culling would make it vanish.
  glDisable(GL_CULL_FACE);
  unlit_.Use();
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  glUniformMatrix4fv(unlit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::quat rotation = camera.node().worldRotation();
  const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
  const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
  // No quads are waiting at the start, so the first change of texture flushes nothing.
  unsigned texture = 0;
  for (const Transparent& item : list) {
    const Sprite* look = item.sprite ? item.sprite->sprite.get() : &item.particles->ShapeSprite();
    const unsigned next = look && look->texture ? cache_.Get(*look->texture).id : cache_.White();
    // Waiting quads belong to the old texture and must go out before new ones are added.
    // Neighbours with the same texture share a draw, but order is not given up for it: textures A,
    // A, B, A take three draws.
    if (next != texture) {
      FlushQuads(texture);
      texture = next;
    }
    if (item.sprite) {
      AppendSprite(*item.sprite);
    } else {
      AppendParticles(*item.particles, right, up);
    }
  }
  // The loop flushes only on a change, so the last run is still waiting here.
  FlushQuads(texture);
}

namespace {

// Texture coordinates (u0, v0, u1, v1) of the sprite's bottom-left and top-right corners.
glm::vec4 Uv(const Sprite* sprite) {
  // Without a texture DrawQuads binds the white one, and the full range suits it.
  if (!sprite || !sprite->texture) return {0, 0, 1, 1};
  const glm::vec2 size(std::max(sprite->texture->image.width, 1), std::max(sprite->texture->image.height, 1));
  // The rect holds x, y, width and height in pixels, with y growing downwards, so the bottom edge
  // has the larger v. A rect of 10, 20, 30, 40 in a 100 by 200 image gives 0.1, 0.3, 0.4, 0.1.
  return {sprite->rect.x / size.x, (sprite->rect.y + sprite->rect.w) / size.y,
          (sprite->rect.x + sprite->rect.z) / size.x, sprite->rect.y / size.y};
}

}  // namespace

void ScenePass::AppendSprite(const SpriteRenderer& sprite) {
  const glm::mat4 model = sprite.node().WorldMatrix();
  const glm::vec2 half = sprite.LocalSize() * 0.5f;
  glm::vec4 uv = Uv(sprite.sprite.get());
  // Flipping swaps texture coordinates and leaves the corners where they are.
  if (sprite.flipX) std::swap(uv.x, uv.z);
  if (sprite.flipY) std::swap(uv.y, uv.w);
  const glm::vec4& c = sprite.color;
  const uint8_t r = Byte(c.r), g = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
  // Two triangles sharing a diagonal, as signs that pick both the side of the quad and the
  // matching texture edge.
  const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const glm::vec2& k : corners) {
    const glm::vec3 p = glm::vec3(model * glm::vec4(k.x * half.x, k.y * half.y, 0.0f, 1.0f));
    const float u = k.x < 0 ? uv.x : uv.z;
    const float v = k.y < 0 ? uv.y : uv.w;
    quads_.push_back({p.x, p.y, p.z, u, v, r, g, b, a, 0.0f});
  }
}

// Builds quads that face the camera from its right and up vectors. Particle positions are taken as
// world positions; the node's matrix is not applied.
void ScenePass::AppendParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up) {
  const glm::vec4 uv = Uv(&system.ShapeSprite());
  const float additive = system.additive ? 1.0f : 0.0f;
  for (const ParticleSystem::Particle& p : system.particles()) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // endSize is a factor reached at the end of life, and the final 0.5 makes a half extent. A
    // size of 2 with endSize 0.5 is 2 * 0.75 * 0.5 = 0.75 at half its life.
    const float size = p.size * (1.0f + (system.endSize - 1.0f) * life) * 0.5f;
    // Opaque up to fadeFrom, then falling evenly to 0: with fadeFrom 0.6, a life of 0.8 gives 1 -
    // 0.2 / 0.4 = 0.5. The small minimum keeps the divisor away from zero when fadeFrom is close
    // to 1.
    const float fade =
        life <= system.fadeFrom ? 1.0f : 1.0f - (life - system.fadeFrom) / std::max(1.0f - system.fadeFrom, 1e-3f);
    const float angle = glm::radians(p.angle);
    // Both axes turn together within the screen plane, so the quad spins but keeps facing the
    // camera.
    const glm::vec3 ax = (right * std::cos(angle) + up * std::sin(angle)) * size;
    const glm::vec3 ay = (up * std::cos(angle) - right * std::sin(angle)) * size;
    const uint8_t r = Byte(p.color.r), g = Byte(p.color.g), b = Byte(p.color.b), a = Byte(p.color.a * fade);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& k : corners) {
      const glm::vec3 q = p.position + ax * k.x + ay * k.y;
      quads_.push_back({q.x, q.y, q.z, k.x < 0 ? uv.x : uv.z, k.y < 0 ? uv.y : uv.w, r, g, b, a, additive});
    }
  }
}

// Draws the waiting vertices with one texture and empties the array, so a quad is not drawn twice.
// An empty array returns before any GL call or count.
void ScenePass::FlushQuads(unsigned texture) {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Gives the buffer new storage on each flush instead of writing into the old, which an earlier
  // draw of the same frame may still be reading.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(QuadVertex)), quads_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  quads_.clear();
}

}  // namespace engine

#include "platform/render/GpuCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/RenderTexture.h"

namespace engine {

namespace {

constexpr uint64_t kUnusedFrames = 600;  // ten seconds at 60 fps

void DeleteMesh(GpuCache::MeshBuffers& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [id, m] : meshes_) DeleteMesh(m);
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  batches_.clear();
  if (white_) glDeleteTextures(1, &white_);
  if (transparent_) glDeleteTextures(1, &transparent_);
}

const GpuCache::MeshBuffers& GpuCache::Buffers(const Mesh& mesh) {
  auto [it, added] = meshes_.try_emplace(mesh.id);
  MeshBuffers& m = it->second;
  m.lastUsed = frame_;
  if (!added) return m;
  m.owner = mesh.lifetime;
  ++stats_.meshUploads;
  std::vector<float> vertices;
  vertices.reserve(mesh.positions.size() * 6);
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 6 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(mesh.indices.size());
  if (!mesh.positions.empty()) m.boundsMin = m.boundsMax = mesh.positions[0];
  for (const glm::vec3& p : mesh.positions) {
    m.boundsMin = glm::min(m.boundsMin, p);
    m.boundsMax = glm::max(m.boundsMax, p);
  }
  return m;
}

BatchGeometry& GpuCache::Batch(uint64_t batchId, const std::shared_ptr<const bool>& owner) {
  std::unique_ptr<BatchGeometry>& entry = batches_[batchId];
  if (!entry) {
    entry = std::make_unique<BatchGeometry>();
    entry->owner = owner;
  }
  entry->lastUsed = frame_;
  return *entry;
}

namespace {

// The last mipmap level of a texture's GPU copy: 0 without mipmaps.
int LastLevel(const Texture& texture) {
  if (!texture.linear || !texture.mipmaps) return 0;
  int last = 0;
  for (int w = texture.image.width, h = texture.image.height; last < texture.maxMipLevel && (w > 1 || h > 1);
       w = std::max(w / 2, 1), h = std::max(h / 2, 1))
    ++last;
  return last;
}

void SetSampling(const Texture& texture, int lastLevel) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  lastLevel > 0 ? GL_LINEAR_MIPMAP_LINEAR : (texture.linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Immutable storage of the exact levels (GL 4.2, GLES 3.0, or the extension on older desktop GL).
bool HasTextureStorage() {
  static const bool has =
      !epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
  return has;
}

void Report(const std::string& line) {
  if (Runtime::TryGet()) DebugLog(line);
}

// Copies the texture's waiting blocks into its GPU copy, waiting for those still being made.
void ApplyPatches(const Texture& texture, int lastLevel) {
  for (const TexturePatch& patch : texture.patches) {
    const std::vector<MipLevel>& levels = patch.levels.get();
    if (levels.empty()) Report("Sprite: cannot decode the image " + patch.source);
    for (int k = 0; k < static_cast<int>(levels.size()) && k <= lastLevel; ++k) {
      const MipLevel& level = levels[static_cast<size_t>(k)];
      glTexSubImage2D(GL_TEXTURE_2D, k, patch.at.x >> k, patch.at.y >> k, level.width, level.height, GL_RGBA,
                      GL_UNSIGNED_BYTE, level.rgba.data());
    }
  }
  // The texture is not const where it was made; only the copied blocks go.
  std::vector<TexturePatch>().swap(const_cast<Texture&>(texture).patches);
}

}  // namespace

void GpuCache::Upload(const Texture& texture, TextureEntry& entry) {
  ++stats_.textureUploads;
  const bool fresh = entry.id == 0;
  if (fresh) glGenTextures(1, &entry.id);
  entry.version = texture.version;
  glBindTexture(GL_TEXTURE_2D, entry.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const Image& image = texture.image;
  if (texture.patched && image.width > 0 && image.height > 0) {
    // Made once at its size, then patched in place; only its cells are ever sampled.
    const int last = LastLevel(texture);
    if (fresh) {
      SetSampling(texture, last);
      if (HasTextureStorage()) {
        glTexStorage2D(GL_TEXTURE_2D, last + 1, GL_RGBA8, image.width, image.height);
      } else {
        for (int k = 0, w = image.width, h = image.height; k <= last;
             ++k, w = std::max(w / 2, 1), h = std::max(h / 2, 1))
          glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      }
    }
    ApplyPatches(texture, last);
    entry.pinned = true;
    return;
  }
  const bool valid = image.width > 0 && image.height > 0 &&
                     image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  std::vector<MipLevel> levels;
  if (!valid) {
    levels.push_back({1, 1, {0, 0, 0, 0}});
  } else if (texture.keepPixels) {
    levels = MipLevel::Chain(image, LastLevel(texture));
  } else {
    // Nothing reads these pixels back: they become level 0 instead of being copied, and go.
    Texture& owned = const_cast<Texture&>(texture);  // not const where it was made
    levels = MipLevel::Chain(std::move(owned.image), LastLevel(texture));
    std::vector<uint8_t>().swap(owned.image.rgba);
    entry.pinned = true;
  }
  // Sampling first: the driver then sizes the storage for these levels at once instead of for a
  // whole mipmap chain it would copy over and drop at the first draw.
  SetSampling(texture, static_cast<int>(levels.size()) - 1);
  for (size_t k = 0; k < levels.size(); ++k) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k), GL_RGBA8, levels[k].width, levels[k].height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, levels[k].rgba.data());
  }
}

GpuCache::BoundTexture GpuCache::Get(const Texture& texture) {
  if (texture.renderTarget) {
    auto it = targets_.find(texture.id);
    if (it != targets_.end()) return {it->second.target->colorTexture(), true};
    return {Transparent(), false};  // never drawn into yet: shows nothing
  }
  auto [it, added] = textures_.try_emplace(texture.id);
  TextureEntry& entry = it->second;
  entry.lastUsed = frame_;
  if (added) entry.owner = texture.lifetime;
  if (added || entry.version != texture.version) Upload(texture, entry);
  return {entry.id, false};
}

GlRenderTarget& GpuCache::Target(const RenderTexture& target, int samples) {
  TargetEntry& entry = targets_[target.texture()->id];
  if (!entry.target) entry.target = std::make_unique<GlRenderTarget>();
  entry.owner = target.texture();
  if (entry.target->Ensure(target.size(), samples)) {
    // A new target starts transparent, not with whatever the memory held.
    entry.target->BindForDrawing();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    entry.target->Resolve();
  }
  return *entry.target;
}

namespace {

unsigned PlainTexture(unsigned& texture, uint8_t value) {
  if (texture) return texture;
  uint8_t pixels[3 * 3 * 4];
  std::fill(std::begin(pixels), std::end(pixels), value);
  // Two levels of 3x3 and 1x1, sampled as the sprite and font pages and the large pictures are
  // (not a power of two, mipmapped: the same shader variant under a software GL, one JIT compile
  // fewer at start-up); a plain colour looks the same whatever the filter.
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

unsigned GpuCache::White() { return PlainTexture(white_, 255); }

unsigned GpuCache::Transparent() { return PlainTexture(transparent_, 0); }

void GpuCache::NextFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired() && frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    DeleteMesh(it->second);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    const bool gone = it->second.owner.expired();
    if (!gone && (it->second.pinned || frame_ - it->second.lastUsed < kUnusedFrames)) {
      ++it;
      continue;
    }
    if (gone) ++stats_.texturesReleased;
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  std::erase_if(targets_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(batches_, [&](const auto& kv) {
    return kv.second->owner.expired() || frame_ - kv.second->lastUsed >= kUnusedFrames;
  });
}

}  // namespace engine

#include "platform/render/GpuCache.h"

#include <epoxy/gl.h>

#include <vector>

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

// Premultiplied alpha, so that filtering never bleeds the colour of transparent texels.
std::vector<uint8_t> Premultiplied(const Image& image) {
  std::vector<uint8_t> out(image.rgba);
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c) out[i + c] = static_cast<uint8_t>((out[i + c] * a + 127) / 255);
  }
  return out;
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

BatchGeometry& GpuCache::Batch(uint64_t batchId) {
  std::unique_ptr<BatchGeometry>& entry = batches_[batchId];
  if (!entry) entry = std::make_unique<BatchGeometry>();
  entry->lastUsed = frame_;
  return *entry;
}

namespace {

// Uploads the smaller levels below the bound texture's level 0; returns the last level made.
int UploadMipmaps(const std::vector<uint8_t>& pixels, const Image& image, int maxLevel) {
  MipLevel level{image.width, image.height, {}};
  const uint8_t* above = pixels.data();
  int made = 0;
  while (made < maxLevel && (level.width > 1 || level.height > 1)) {
    level = MipLevel::HalfOf(above, level.width, level.height);
    glTexImage2D(GL_TEXTURE_2D, ++made, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 level.rgba.data());
    above = level.rgba.data();
  }
  return made;
}

}  // namespace

void GpuCache::Upload(const Texture& texture, TextureEntry& entry) {
  ++stats_.textureUploads;
  if (!entry.id) glGenTextures(1, &entry.id);
  entry.version = texture.version;
  glBindTexture(GL_TEXTURE_2D, entry.id);
  const Image& image = texture.image;
  const bool valid = image.width > 0 && image.height > 0 &&
                     image.rgba.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  const std::vector<uint8_t> pixels = valid ? Premultiplied(image) : std::vector<uint8_t>{0, 0, 0, 0};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? image.width : 1, valid ? image.height : 1, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.data());
  const bool mip = valid && texture.linear && texture.mipmaps;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mip ? UploadMipmaps(pixels, image, texture.maxMipLevel) : 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mip ? GL_LINEAR_MIPMAP_LINEAR : (texture.linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
  if (added || entry.version != texture.version) {
    Upload(texture, entry);
    if (!texture.keepPixels) {
      // The texture is not const where it was made; only its CPU copy goes.
      std::vector<uint8_t>().swap(const_cast<Texture&>(texture).image.rgba);
      entry.pinned = true;
    }
  }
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

unsigned OnePixel(unsigned& texture, uint8_t value) {
  if (texture) return texture;
  const uint8_t pixel[4] = {value, value, value, value};
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return texture;
}

}  // namespace

unsigned GpuCache::White() { return OnePixel(white_, 255); }

unsigned GpuCache::Transparent() { return OnePixel(transparent_, 0); }

void GpuCache::NextFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    DeleteMesh(it->second);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.pinned || frame_ - it->second.lastUsed < kUnusedFrames) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  std::erase_if(targets_, [](const auto& kv) { return kv.second.owner.expired(); });
  std::erase_if(batches_, [&](const auto& kv) { return frame_ - kv.second->lastUsed >= kUnusedFrames; });
}

}  // namespace engine

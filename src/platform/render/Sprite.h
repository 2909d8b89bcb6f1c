#pragma once

#include <cstdint>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Mipmaps.h"

namespace engine {

// Pixels waiting to be copied into a texture's GPU copy at `at` (top-left, in level-0 pixels):
// premultiplied, with their smaller mipmap levels (MipLevel::Chain). They may still be in the
// making on a worker thread (DecodePool); the upload waits for them. No levels: nothing to copy
// (a picture that failed to decode, named by `source` in the log).
struct TexturePatch {
  glm::ivec2 at{0};
  std::shared_future<std::vector<MipLevel>> levels;
  std::string source;
};

// A texture: the pixels on the CPU and, once drawn, their GPU copy (uploaded once, on first use,
// and again only when `version` changes).
// A texture made by copying keeps the identity of the original: give the copy NextId().
struct Texture {
  Image image;
  uint64_t id = NextId();  // identity for GPU caches
  uint64_t version = 1;    // bump after changing `image`
  bool linear = true;      // filtering
  bool mipmaps = true;     // smooth when drawn smaller than its size (linear filtering only)
  int maxMipLevel = 1000;  // the smallest mipmap level drawn (atlas pages stop early)
  // False: the CPU copy of the pixels is freed once the GPU has them (the size stays), for
  // pictures nothing reads back or changes; their GPU copy then lives as long as the renderer.
  bool keepPixels = true;
  // True for a texture whose pixels never stay on the CPU (an atlas page, a picture decoded on a
  // worker thread): `image` holds only its size; its GPU copy is made once at that size and
  // receives `patches` on the next upload after they were added (bump `version`).
  bool patched = false;
  std::vector<TexturePatch> patches;
  // Drawn into by the GPU (a RenderTexture): `image` only holds the size, the pixels live on the GPU.
  bool renderTarget = false;
  // Shared by this texture and its copies: the GPU copy goes once the last of them is gone.
  std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);

  static uint64_t NextId();
};

// A rectangle of a texture, with 9-slice borders in pixels (left, bottom, right, top).
// Loaded from PNG by resource path through Resources::Load<Sprite>; a sidecar file
// "<name>.sprite.json" may give {"border": [l, b, r, t]} and {"face": [l, b, r, t]}, the insets of
// the area inside a plate's rim and shadow where its text and content belong.
struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};    // x, y, width, height in texture pixels (y from the top)
  glm::vec4 border{0.0f};  // left, bottom, right, top in pixels
  glm::vec4 face{0.0f};    // left, bottom, right, top in pixels; zero: the whole sprite
  std::string name;

  glm::vec2 size() const { return {rect.z, rect.w}; }
  bool sliced() const { return border != glm::vec4(0.0f); }

  static std::shared_ptr<Sprite> FromImage(Image image, std::string name = {}, glm::vec4 border = glm::vec4(0.0f));
};

}  // namespace engine

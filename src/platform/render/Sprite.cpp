/*
 * Hands out texture identities and wraps an image as a sprite that covers the whole picture.
 */
#include "platform/render/Sprite.h"

#include <atomic>

namespace engine {

uint64_t Texture::NextId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, std::string name, glm::vec4 border) {
  auto texture = std::make_shared<Texture>();
  texture->image = std::move(image);
  auto sprite = std::make_shared<Sprite>();
  // Read through the texture, because `image` has already been moved from.
  sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->image.width), static_cast<float>(texture->image.height)};
  sprite->texture = std::move(texture);
  sprite->border = border;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace engine

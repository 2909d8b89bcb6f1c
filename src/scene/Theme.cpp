#include "scene/Theme.h"

#include <cstdlib>

#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

glm::vec4 Theme::Hex(const char* hex, float alpha) {
  const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
  return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
          static_cast<float>(v & 0xff) / 255.0f, alpha};
}

std::shared_ptr<engine::Sprite> Theme::Sprite(const std::string& path) {
  return engine::Resources::Get().Load<engine::Sprite>(path);
}

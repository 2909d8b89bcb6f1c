/*
 * Turns hex strings into colours, loads sprites through the shared resources, and attaches the
 * component that holds an image's two side colours.
 */
#include "scene/Theme.h"

#include <cstdlib>

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiImage.h"
#include "stage/ColorFetcher.h"

glm::vec4 Theme::Hex(const char* hex, float alpha) {
  // The first character is skipped unread, so "#ff8fab" parses as 0xff8fab: red 255/255 = 1.0,
  // green 143/255, about 0.56.
  const unsigned long v = std::strtoul(hex + 1, nullptr, 16);
  return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
          static_cast<float>(v & 0xff) / 255.0f, alpha};
}

void Theme::Sides(engine::UiImage& image, const glm::vec4& cute, const glm::vec4& scary) {
  auto& fetcher = image.node().AddComponent<Scripts::Game::Sorting::ModeFetching::Impls::ColorFetcher>();
  fetcher.cuteColor = cute;
  fetcher.scaryColor = scary;
  image.color = cute;
}

std::shared_ptr<engine::Sprite> Theme::Sprite(const std::string& path) {
  return engine::Resources::Get().Load<engine::Sprite>(path);
}

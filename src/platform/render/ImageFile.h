#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>

#include "platform/render/Sprite.h"

namespace engine {

// PNG files in and out (stb_image / stb_image_write), as RGBA8 images with the top row first.
class ImageFile {
 public:
  static std::optional<Image> LoadPng(const std::filesystem::path& path);
  static std::optional<Image> DecodePng(const uint8_t* bytes, size_t size);
  // The width and height a PNG's header gives, without decoding it.
  static std::optional<glm::ivec2> PngSize(const uint8_t* bytes, size_t size);
  static bool SavePng(const std::filesystem::path& path, const Image& image);
  // Turns bottom-row-first pixels (as GL reads them) into top-row-first ones, or back.
  static void FlipRows(Image& image);
};

}  // namespace engine

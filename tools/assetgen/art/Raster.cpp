/*
 * Holds the non-template half of the drawing surface: Fill gets its pixel range from Clip and
 * hands each covered pixel to Blend, and WritePng converts the premultiplied floats to
 * straight-alpha bytes.
 */
#include "Raster.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace art {

// Coordinates are not checked and must lie inside the picture.
glm::vec4 Raster::At(int x, int y) const {
  const glm::vec4 c = px_[static_cast<size_t>(y * width_ + x)];
  if (c.a <= 0.0f) return glm::vec4(0.0f);
  return {glm::vec3(c) / c.a, c.a};
}

glm::ivec4 Raster::Clip(glm::vec4 box) const {
  if (box.x < 0.0f && box.y < 0.0f && box.z < 0.0f && box.w < 0.0f) return {0, 0, width_, height_};
  // Rounding outwards keeps partly covered edge pixels: 2.3 to 5.1 visits pixels 2 to 5, the end 6
  // being exclusive.
  return {std::clamp(static_cast<int>(std::floor(box.x)), 0, width_),
          std::clamp(static_cast<int>(std::floor(box.y)), 0, height_),
          std::clamp(static_cast<int>(std::ceil(box.z)), 0, width_),
          std::clamp(static_cast<int>(std::ceil(box.w)), 0, height_)};
}

void Raster::Blend(int x, int y, glm::vec4 color, float cover) {
  const float a = std::clamp(color.a * cover, 0.0f, 1.0f);
  glm::vec4& dst = px_[static_cast<size_t>(y * width_ + x)];
  dst = glm::vec4(glm::vec3(color) * a, a) + dst * (1.0f - a);
}

bool Raster::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i) {
    const glm::vec4 c = px_[i];
    const glm::vec3 straight = c.a > 0.0f ? glm::vec3(c) / c.a : glm::vec3(0.0f);
    const glm::vec4 out(straight, c.a);
    for (int k = 0; k < 4; ++k) {
      bytes[i * 4 + static_cast<size_t>(k)] =
          static_cast<uint8_t>(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
    }
  }
  std::error_code ec;
  // The error code keeps this from throwing when a folder cannot be created; the failed write then
  // returns false.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  stbi_write_png_compression_level = 5;  // fast enough for every build, still small files
  return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace art

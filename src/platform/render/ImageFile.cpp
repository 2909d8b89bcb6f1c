/*
 * Converts between PNG data and RGBA8 images in memory, and flips images upside down. LoadPng()
 * reads a file and hands its bytes to DecodePng(), while SavePng() encodes into memory before it
 * touches the disk. Failures come back as an empty optional or false.
 */
#include "platform/render/ImageFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>

#include "platform/storage/Files.h"

namespace engine {

std::optional<Image> ImageFile::DecodePng(const uint8_t* bytes, size_t size) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The final 4 forces RGBA output whatever the file holds; channels receives the file's own count
  // and is not used.
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(pixels);
  return image;
}

// Reads the size from the header without decoding the pixels.
std::optional<glm::ivec2> ImageFile::PngSize(const uint8_t* bytes, size_t size) {
  int w = 0;
  int h = 0;
  int channels = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0) return std::nullopt;
  return glm::ivec2(w, h);
}

std::optional<Image> ImageFile::LoadPng(const std::filesystem::path& path) {
  auto bytes = Files::ReadAllBytes(path);
  if (!bytes || bytes->empty()) return std::nullopt;
  return DecodePng(bytes->data(), bytes->size());
}

bool ImageFile::SavePng(const std::filesystem::path& path, const Image& image) {
  // The buffer must match exactly: a 2x3 image needs 24 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return false;
  std::vector<uint8_t> bytes;
  // Captures nothing, so it converts to the plain function pointer stb expects; the output vector
  // travels through context instead.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* first = static_cast<const uint8_t*>(data);
    out->insert(out->end(), first, first + size);
  };
  if (!stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return false;
  // A bare file name has no parent directory to create.
  if (path.has_parent_path()) Files::CreateDirectory(path.parent_path());
  return Files::WriteAllBytes(path, bytes);
}

void ImageFile::FlipRows(Image& image) {
  const size_t stride = static_cast<size_t>(image.width) * 4;
  // With 5 rows this swaps 0 with 4 and 1 with 3, leaving row 2 in place; with no rows bottom
  // starts at -1 and nothing runs.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(top * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
  }
}

}  // namespace engine

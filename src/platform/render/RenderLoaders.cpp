#include "platform/render/RenderLoaders.h"

#include <array>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/DecodePool.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/resources/DataFile.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

namespace engine {

namespace {

void Report(const std::string& line) {
  if (Runtime::TryGet()) DebugLog(line);
}

// The borders of the sidecar file next to the PNG, or zero when there is none or they do not fit
// the picture of `size` pixels (left + right within its width, bottom + top within its height).
glm::vec4 ReadBorder(const std::filesystem::path& png, glm::ivec2 size) {
  std::filesystem::path sidecar = png;
  sidecar.replace_extension(".sprite.json");
  if (!Files::FileExists(sidecar)) return glm::vec4(0.0f);
  nlohmann::json doc;
  std::string error;
  if (!DataFile::Read(sidecar, sidecar.string(), doc, error, DataLimits::kMaxSidecarBytes)) {
    Report("Sprite: ignoring bad borders: " + error);
    return glm::vec4(0.0f);
  }
  JsonReader reader(sidecar.string());
  const nlohmann::json border = doc.is_object() ? doc.value("border", nlohmann::json()) : nlohmann::json();
  glm::vec4 out(0.0f);
  const float limits[4] = {static_cast<float>(size.x), static_cast<float>(size.y), static_cast<float>(size.x),
                           static_cast<float>(size.y)};
  bool ok = (border.is_array() && border.size() == 4) || reader.Fail("border", "[left, bottom, right, top]", border);
  for (int i = 0; ok && i < 4; ++i)
    ok =
        reader.FloatValue(border[static_cast<size_t>(i)], "border[" + std::to_string(i) + "]", out[i], 0.0f, limits[i]);
  if (ok && (out.x + out.z > limits[0] || out.y + out.w > limits[1]))
    ok = reader.Fail(
        "border", "borders within the " + std::to_string(size.x) + " x " + std::to_string(size.y) + " picture", border);
  if (!ok) {
    Report("Sprite: ignoring bad borders: " + reader.error());
    return glm::vec4(0.0f);
  }
  return out;
}

// The "face" insets of the sidecar file next to the PNG (left, bottom, right, top: where a
// plate's content belongs, inside its rim and shadow), or zero when it names none.
glm::vec4 ReadFace(const std::filesystem::path& png) {
  std::filesystem::path sidecar = png;
  sidecar.replace_extension(".sprite.json");
  if (!Files::FileExists(sidecar)) return glm::vec4(0.0f);
  nlohmann::json doc;
  std::string error;
  if (!DataFile::Read(sidecar, sidecar.string(), doc, error, DataLimits::kMaxSidecarBytes)) return glm::vec4(0.0f);
  if (!doc.is_object() || !doc.contains("face")) return glm::vec4(0.0f);
  JsonReader reader(sidecar.string());
  const nlohmann::json& face = doc["face"];
  glm::vec4 out(0.0f);
  bool ok = (face.is_array() && face.size() == 4) || reader.Fail("face", "[left, bottom, right, top]", face);
  for (int i = 0; ok && i < 4; ++i)
    ok = reader.FloatValue(face[static_cast<size_t>(i)], "face[" + std::to_string(i) + "]", out[i], 0.0f, 4096.0f);
  if (!ok) {
    Report("Sprite: ignoring bad face insets: " + reader.error());
    return glm::vec4(0.0f);
  }
  return out;
}

std::shared_ptr<Sprite> WithFace(std::shared_ptr<Sprite> sprite, const std::filesystem::path& png) {
  if (sprite) sprite->face = ReadFace(png);
  return sprite;
}

using Levels = std::shared_future<std::vector<MipLevel>>;

// A sprite of the whole picture on a texture of its own, whose pixels (`levels`) go to the GPU
// at its first upload and never stay on the CPU.
std::shared_ptr<Sprite> OwnTextureSprite(glm::ivec2 size, Levels levels, const std::filesystem::path& file) {
  auto texture = std::make_shared<Texture>();
  texture->image.width = size.x;
  texture->image.height = size.y;
  texture->keepPixels = false;
  texture->patched = true;
  texture->patches.push_back({glm::ivec2(0), std::move(levels), file.string()});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
  sprite->border = ReadBorder(file, size);
  sprite->face = ReadFace(file);
  sprite->name = file.stem().string();
  return sprite;
}

// The picture's size from the start of its PNG file (the header), or none.
std::optional<glm::ivec2> ReadPngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<uint8_t, 64> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  return ImageFile::PngSize(header.data(), static_cast<size_t>(in.gcount()));
}

// Without drawing (headless) nothing reads a picture's pixels: the sprite is made from the PNG's
// header, and the file is read and decoded only if something ever uploads it (a renderer that
// comes later), on the thread that does.
std::shared_ptr<Sprite> LoadUndrawn(const std::filesystem::path& file) {
  const std::optional<glm::ivec2> size = ReadPngSize(file);
  if (!size) {
    Report("Sprite: cannot read the image " + file.string());
    return nullptr;
  }
  const int lastLevel = Texture{}.maxMipLevel;
  Levels levels = std::async(std::launch::deferred, [file, lastLevel] {
                    auto image = ImageFile::LoadPng(file);
                    return image ? MipLevel::Chain(std::move(*image), lastLevel) : std::vector<MipLevel>{};
                  }).share();
  return OwnTextureSprite(*size, std::move(levels), file);
}

// A picture whose pixels are being prepared on a worker thread: as an atlas cell when it fits a
// page, else as a texture of its own with its whole mipmap chain.
struct Decoding {
  glm::ivec2 size{0};
  Levels levels;
};

std::optional<Decoding> StartDecoding(const std::filesystem::path& file) {
  auto bytes = Files::ReadAllBytes(file);
  const auto size = bytes ? ImageFile::PngSize(bytes->data(), bytes->size()) : std::nullopt;
  if (!size) return std::nullopt;
  auto png = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  const bool cell = SpriteAtlas::Fits(*size);
  const int lastLevel = Texture{}.maxMipLevel;
  return Decoding{*size, DecodePool::Shared().Submit([png, cell, lastLevel] {
                    auto image = ImageFile::DecodePng(png->data(), png->size());
                    if (!image) return std::vector<MipLevel>{};
                    return cell ? SpriteAtlas::Cell(*image) : MipLevel::Chain(std::move(*image), lastLevel);
                  })};
}

// Pictures whose decoding PrefetchPictures started, by file, until loaded.
std::map<std::filesystem::path, Decoding>& Prefetched() {
  static std::map<std::filesystem::path, Decoding> prefetched;
  return prefetched;
}

std::optional<Decoding> TakePrefetched(const std::filesystem::path& file) {
  auto& prefetched = Prefetched();
  auto it = prefetched.find(file);
  if (it == prefetched.end()) return std::nullopt;
  Decoding decoding = std::move(it->second);
  prefetched.erase(it);
  return decoding;
}

// While something is drawn, the sprite is made from the PNG's header at once and its pixels are
// decoded and prepared for the GPU on a worker thread, so that the pictures of a screen decode
// side by side while the scene is built; the first upload waits for them. Small pictures share
// atlas pages (fewer textures, fewer draw calls). Nothing reads a loaded sprite back, so its
// pixels never stay on the CPU.
std::shared_ptr<Sprite> LoadDrawn(Renderer& renderer, const std::filesystem::path& file) {
  std::optional<Decoding> decoding = TakePrefetched(file);
  if (!decoding) decoding = StartDecoding(file);
  if (!decoding) {
    Report("Sprite: cannot read the image " + file.string());
    return nullptr;
  }
  if (SpriteAtlas::Fits(decoding->size)) {
    return WithFace(renderer.atlas().Add(decoding->size, std::move(decoding->levels), file.stem().string(),
                                         ReadBorder(file, decoding->size), file.string()),
                    file);
  }
  return OwnTextureSprite(decoding->size, std::move(decoding->levels), file);
}

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file) {
  Renderer* renderer = Renderer::Get();
  return renderer ? LoadDrawn(*renderer, file) : LoadUndrawn(file);
}

}  // namespace

void RegisterRenderLoaders() { Resources::Get().RegisterLoader<Sprite>({".png"}, LoadSprite); }

void PrefetchPictures(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const auto file = Resources::Get().Resolve(path, {".png"});
    if (!file || Prefetched().count(*file)) continue;
    if (auto decoding = StartDecoding(*file)) Prefetched().emplace(*file, std::move(*decoding));
  }
}

size_t DropPrefetchedPictures() {
  const size_t left = Prefetched().size();
  Prefetched().clear();
  return left;
}

}  // namespace engine

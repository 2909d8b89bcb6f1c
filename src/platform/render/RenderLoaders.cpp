#include "platform/render/RenderLoaders.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/DecodePool.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

namespace engine {

namespace {

void Report(const std::string& line) {
  if (Runtime::TryGet()) DebugLog(line);
}

// The borders of the sidecar file next to the PNG, or zero when there is none.
glm::vec4 ReadBorder(const std::filesystem::path& png) {
  std::filesystem::path sidecar = png;
  sidecar.replace_extension(".sprite.json");
  auto text = Files::ReadAllText(sidecar);
  if (!text) return glm::vec4(0.0f);
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  const auto border = doc.is_object() ? doc.value("border", nlohmann::json()) : nlohmann::json();
  if (!border.is_array() || border.size() != 4 ||
      !std::all_of(border.begin(), border.end(), [](const auto& v) { return v.is_number(); })) {
    Report("Sprite: ignoring bad borders in " + sidecar.string());
    return glm::vec4(0.0f);
  }
  return {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()};
}

// Without drawing (headless) a picture is decoded at once and keeps its pixels.
std::shared_ptr<Sprite> LoadInLine(const std::filesystem::path& file) {
  auto image = ImageFile::LoadPng(file);
  if (!image) {
    Report("Sprite: cannot read the image " + file.string());
    return nullptr;
  }
  return Sprite::FromImage(std::move(*image), file.stem().string(), ReadBorder(file));
}

// While something is drawn, the sprite is made from the PNG's header at once and its pixels are
// decoded and prepared for the GPU on a worker thread, so that the pictures of a screen decode
// side by side while the scene is built; the first upload waits for them. Small pictures share
// atlas pages (fewer textures, fewer draw calls). Nothing reads a loaded sprite back, so its
// pixels never stay on the CPU.
std::shared_ptr<Sprite> LoadDrawn(Renderer& renderer, const std::filesystem::path& file) {
  auto bytes = Files::ReadAllBytes(file);
  const auto size = bytes ? ImageFile::PngSize(bytes->data(), bytes->size()) : std::nullopt;
  if (!size) {
    Report("Sprite: cannot read the image " + file.string());
    return nullptr;
  }
  auto png = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
  if (SpriteAtlas::Fits(*size)) {
    auto cell = DecodePool::Shared().Submit([png] {
      auto image = ImageFile::DecodePng(png->data(), png->size());
      return image ? SpriteAtlas::Cell(*image) : std::vector<MipLevel>{};
    });
    return renderer.atlas().Add(*size, std::move(cell), file.stem().string(), ReadBorder(file), file.string());
  }
  auto texture = std::make_shared<Texture>();
  texture->image.width = size->x;
  texture->image.height = size->y;
  texture->keepPixels = false;
  texture->patched = true;
  const int last = texture->maxMipLevel;
  texture->patches.push_back({glm::ivec2(0), DecodePool::Shared().Submit([png, last] {
                                auto image = ImageFile::DecodePng(png->data(), png->size());
                                return image ? MipLevel::Chain(std::move(*image), last) : std::vector<MipLevel>{};
                              }),
                              file.string()});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = {0.0f, 0.0f, static_cast<float>(size->x), static_cast<float>(size->y)};
  sprite->border = ReadBorder(file);
  sprite->name = file.stem().string();
  return sprite;
}

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file) {
  Renderer* renderer = Renderer::Get();
  return renderer ? LoadDrawn(*renderer, file) : LoadInLine(file);
}

}  // namespace

void RegisterRenderLoaders() { Resources::Get().RegisterLoader<Sprite>({".png"}, LoadSprite); }

}  // namespace engine

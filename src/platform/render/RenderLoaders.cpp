#include "platform/render/RenderLoaders.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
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

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file) {
  auto image = ImageFile::LoadPng(file);
  if (!image) {
    Report("Sprite: cannot read the image " + file.string());
    return nullptr;
  }
  // Small pictures share atlas pages when something is drawn: fewer textures, fewer draw calls.
  // Drawn pictures give up their CPU copy once uploaded: nothing reads a loaded sprite back.
  Renderer* renderer = Renderer::Get();
  const bool drawn = renderer != nullptr;
  if (drawn) {
    if (auto sprite = renderer->atlas().Add(*image, file.stem().string(), ReadBorder(file))) return sprite;
  }
  auto sprite = Sprite::FromImage(std::move(*image), file.stem().string(), ReadBorder(file));
  sprite->texture->keepPixels = !drawn;
  return sprite;
}

}  // namespace

void RegisterRenderLoaders() { Resources::Get().RegisterLoader<Sprite>({".png"}, LoadSprite); }

}  // namespace engine

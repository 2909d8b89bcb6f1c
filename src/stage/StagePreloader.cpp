#include "stage/StagePreloader.h"

#include <algorithm>

#include "app/Configuration.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "stage/StageLayout.h"

namespace {
void AddOnce(std::vector<StagePreloader::Picture>& pictures, const std::string& path, bool large) {
  if (path.empty()) return;
  const auto same = [&path](const StagePreloader::Picture& p) { return p.path == path; };
  if (std::none_of(pictures.begin(), pictures.end(), same)) pictures.push_back({path, large});
}

std::shared_ptr<engine::Sprite> Read(const std::string& path) {
  engine::Resources& resources = engine::Resources::Get();
  if (!resources.Resolve(path, {".png"})) return nullptr;  // a missing picture is reported where it is used
  return resources.Load<engine::Sprite>(path);
}
}  // namespace

std::vector<StagePreloader::Picture> StagePreloader::StagePictures() {
  std::vector<Picture> pictures;
  if (const auto config = Configuration::Data())
    for (const auto& row : config->characters()) AddOnce(pictures, row.IconPath, false);
  // Every mode plays on one of the two stages, the cute and the scary one.
  for (const GameModeType mode : {GameModeType::Cute, GameModeType::Scary})
    if (const auto layout = StageLayout::Load(mode)) AddOnce(pictures, layout->backgroundSprite, true);
  return pictures;
}

void StagePreloader::Awake() {
  _pictures = StagePictures();
  _next = 0;
}

void StagePreloader::Update() {
  if (done() || ++_frames < kFirstFrame) return;
  const bool uploading = !_unsent.empty();
  SendToGpu();
  if (!uploading || !_pictures[_next - 1].large) ReadSome();  // a backdrop's upload fills its frame
}

void StagePreloader::SendToGpu() {
  if (engine::Renderer* renderer = engine::Renderer::Get())
    for (const auto& texture : _unsent) renderer->Prepare(*texture);
  _unsent.clear();
}

void StagePreloader::ReadSome() {
  for (int icons = 0; _next < _pictures.size(); ++icons) {
    const Picture& picture = _pictures[_next];
    if (picture.large && icons > 0) break;  // a backdrop starts a frame of its own
    ++_next;
    // Small pictures share atlas pages: each page goes up once.
    if (auto sprite = Read(picture.path); sprite && sprite->texture) {
      if (std::find(_unsent.begin(), _unsent.end(), sprite->texture) == _unsent.end())
        _unsent.push_back(sprite->texture);
      _held.push_back(std::move(sprite));
    }
    if (picture.large || icons + 1 >= kIconsPerFrame) break;
  }
}

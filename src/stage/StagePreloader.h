#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {
struct Sprite;
struct Texture;
}  // namespace engine

// Loads, while the menu waits for the player, the pictures that entering a stage would otherwise
// decode and upload in its first frame: every catalogue row's pad icon and every stage's
// backdrop. From the third frame on (the first frame is never delayed), each frame either reads
// a few icons or one backdrop, and sends what the frame before read to the GPU; the amount is
// counted, not timed, so a headless run loads the same pictures in the same frames every time.
// What it read it holds, for every later entry. The characters' loops are not decoded ahead: a stage decodes only the
// ones it plays, and all 56 would hold about 40 MB more.
class StagePreloader : public engine::Component {
 public:
  static constexpr int kFirstFrame = 3;
  static constexpr int kIconsPerFrame = 4;  // about a millisecond each to decode

  struct Picture {
    std::string path;
    bool large = false;  // a full-screen backdrop: read alone in its frame
  };

  bool done() const { return _next >= _pictures.size() && _unsent.empty(); }

  void Awake() override;
  void Update() override;

 private:
  // The icon of every catalogue row, then every stage's backdrop, each path once.
  static std::vector<Picture> StagePictures();
  void SendToGpu();
  void ReadSome();

  std::vector<Picture> _pictures;
  size_t _next = 0;
  int _frames = 0;
  std::vector<std::shared_ptr<engine::Texture>> _unsent;  // read, not yet on the GPU
  // Everything read stays loaded: the stages need it whenever they are entered, and leaving one
  // releases only what nothing holds.
  std::vector<std::shared_ptr<engine::Sprite>> _held;
};

#include "MixCommand.h"

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/Song.h"
#include "music/SoundFile.h"

std::string RunMixCommand(const std::string& sideName, const std::vector<std::string>& kinds,
                          const std::filesystem::path& out) {
  music::Side side;
  if (!music::ParseSide(sideName, side)) return "unknown side " + sideName + " (Cute or Scary)";
  const size_t loop = music::Song::For(side).loopFrames();
  music::StereoBuffer mix(2 * loop);
  for (const std::string& kind : kinds) {
    auto design = music::DesignLoop(side, kind);
    if (!design) return "unknown kind " + kind;
    const music::StereoBuffer sound = music::LoopRenderer::Render(*design);
    for (size_t start : {size_t{0}, loop}) {
      for (size_t i = 0; i < loop; ++i) {
        mix.left()[start + i] += sound.left()[i];
        mix.right()[start + i] += sound.right()[i];
      }
    }
  }
  return music::SoundFile::Write(out, mix);
}

/*
 * Opens font atlases on demand and keeps them in one map for the process, keyed by weight and
 * whole pixel size. Callers share the atlas they get and must not delete it.
 */
#include "platform/render/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>>& Fonts::Atlases() {
  static std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases;
  return atlases;
}

std::string Fonts::FontFile(bool bold) {
  const char* folder = "/usr/share/fonts/truetype/dejavu/";
  return std::string(folder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

FontAtlas* Fonts::Get(bool bold, float pixelSize) {
  // 23.6 and 24.4 both give the 24 pixel atlas; 0 becomes 1.
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  auto& atlases = Atlases();
  auto key = std::make_pair(bold, size);
  auto it = atlases.find(key);
  if (it != atlases.end()) return it->second.get();
  auto atlas = FontAtlas::Open(FontFile(bold), size);
  if (!atlas) {
    // Failures are not stored: a later call tries the file again, but the message is printed once.
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "loopstage: cannot open the font %s\n", FontFile(bold).c_str());
    reported = true;
    return nullptr;
  }
  return atlases.emplace(key, std::move(atlas)).first->second.get();
}

}  // namespace engine

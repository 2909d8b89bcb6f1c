/*
 * Finds the files of one typeface in two weights and keeps a glyph atlas for each weight and whole
 * pixel size. Get looks in the shared map first; on a miss it opens the path from FontFile, which
 * prefers what FindFace got and otherwise names a fixed folder. FindFace runs once per weight for
 * FontFile, which keeps both results.
 */
#include "platform/render/Fonts.h"

#if !defined(__EMSCRIPTEN__)
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kFamily = "DejaVu Sans";

}  // namespace

std::string Fonts::FindFace(bool bold) {
#if defined(__EMSCRIPTEN__)
  // A page has no font configuration: its first data holds the faces where FontFile looks last.
  (void)bold;
  (void)kFamily;
  return "";
#else
  if (!FcInit()) return "";
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  // The match is the nearest font, possibly of another family, so only an exact family name is
  // accepted.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(family)) == kFamily &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  // Frees the string that path points to, so file must hold its copy by now.
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
#endif
}

std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>>& Fonts::Atlases() {
  static std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases;
  return atlases;
}

std::string Fonts::FontFile(bool bold) {
  static const std::string regular = FindFace(false);
  static const std::string heavy = FindFace(true);
  const std::string& found = bold ? heavy : regular;
  // With an error code the check reports failure as false instead of throwing.
  std::error_code ec;
  if (!found.empty() && std::filesystem::is_regular_file(found, ec)) return found;
  // Where Debian's fonts-dejavu-core puts the faces, for a system whose fontconfig lacks them.
  const char* folder = "/usr/share/fonts/truetype/dejavu/";
  return std::string(folder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

FontAtlas* Fonts::Get(bool bold, float pixelSize) {
  // 23.6 shares the atlas of 24; 0.2 becomes 1 and 900 becomes 512.
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
  auto& atlases = Atlases();
  auto key = std::make_pair(bold, size);
  auto it = atlases.find(key);
  if (it != atlases.end()) return it->second.get();
  auto atlas = FontAtlas::Open(FontFile(bold), size);
  if (!atlas) {
    // A failure is not stored in the map, so each later call tries again, but only the first is
    // reported, whichever the weight.
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "loopstage: cannot open the font %s\n", FontFile(bold).c_str());
    reported = true;
    return nullptr;
  }
  return atlases.emplace(key, std::move(atlas)).first->second.get();
}

}  // namespace engine

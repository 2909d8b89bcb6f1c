#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/FontAtlas.h"

namespace engine {

// The game's typeface (DejaVu Sans, regular and bold) at every pixel size in use, shared by the
// whole process. Works without a GL context, so text can be measured headless.
class Fonts {
 public:
  // The atlas for the face at the size (rounded to whole pixels), or null when the font is missing.
  static FontAtlas* Get(bool bold, float pixelSize);
  // The face's file as fontconfig finds it, else where Debian keeps DejaVu.
  static std::string FontFile(bool bold);
  // The file fontconfig has for the face in that weight, wherever the system keeps it; empty
  // when fontconfig knows no font of the family (its nearest match would be another face, which
  // the layout was not made for).
  static std::string FindFace(bool bold);

 private:
  static std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>>& Atlases();
};

}  // namespace engine

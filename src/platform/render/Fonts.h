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
  static std::string FontFile(bool bold);

 private:
  static std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>>& Atlases();
};

}  // namespace engine

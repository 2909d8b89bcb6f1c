#pragma once

#include <vector>

#include "content/CharacterType.h"

namespace Scripts::UI::LevelProgression::Configs {

// One container's starting content: its creatures bottom first; None entries are skipped
// without leaving a gap.
struct containerData {
  std::vector<CharacterType> TibblesType;
};

}  // namespace Scripts::UI::LevelProgression::Configs

#pragma once

#include <optional>
#include <string>

#include "music/LoopDesign.h"

namespace music {

// The loop of a kind on a side (every name of AllKinds()), or nothing for an unknown name.
std::optional<LoopDesign> DesignLoop(Side side, const std::string& kind);

}  // namespace music

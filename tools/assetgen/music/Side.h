#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace music {

// The two stages: every kind has a cute loop and a scary one.
enum class Side { Cute, Scary };

std::string_view SideName(Side side);
// "Cute" or "Scary" (as written in resource paths); nothing for any other text.
bool ParseSide(std::string_view name, Side& side);

// The member names of every playable kind, in the order of the game's enumeration.
const std::vector<std::string>& AllKinds();

}  // namespace music

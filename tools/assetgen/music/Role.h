#pragma once

#include <string_view>

namespace music {

// What a kind does in the band.
enum class Role { Beats, BassAndEffects, MelodiesAndChords, Voices, Phrases };

std::string_view RoleName(Role role);

}  // namespace music

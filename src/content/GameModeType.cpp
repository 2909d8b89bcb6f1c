/*
 * Converts modes to names and back through one table indexed by enum value, so table and enum must
 * keep the same order.
 */
#include "content/GameModeType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 5> kNames = {"Cute", "Scary", "Creative", "Music", "Sorting"};
}

std::string MemberName(GameModeType mode) {
  const auto index = static_cast<int32_t>(mode);
  // An unlisted value such as 7 becomes "7", which parsing rejects.
  if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return std::to_string(index);
  return std::string(kNames[static_cast<size_t>(index)]);
}

std::optional<GameModeType> ParseGameModeType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<GameModeType>(i);
  }
  return std::nullopt;
}

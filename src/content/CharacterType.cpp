/*
 * Converts character kinds to names and back through one table indexed by the enum value.
 */
#include "content/CharacterType.h"

#include <array>

namespace {
// The order must follow the enumeration, since both directions use the position as the value.
constexpr std::array<std::string_view, kCharacterTypeCount> kNames = {
    "None",     "Orange",  "Red",     "Silver",  "Green",   "Gray",    "Brown",   "Lime",    "Sky",    "Purple",
    "Yellow",   "Tan",     "White",   "Pink",    "Blue",    "Black",   "FunBot",  "Gold",    "Sun",    "Tree",
    "Computer", "Record1", "Record2", "Record3", "Record4", "Record5", "Record6", "Record7", "Record8"};
}  // namespace

std::string MemberName(CharacterType type) {
  const auto index = static_cast<int32_t>(type);
  // For example, 29 gives "29", which ParseCharacterType does not turn back into a kind.
  if (index < 0 || index >= kCharacterTypeCount) return std::to_string(index);
  return std::string(kNames[static_cast<size_t>(index)]);
}

std::optional<CharacterType> ParseCharacterType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CharacterType>(i);
  }
  return std::nullopt;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The kinds of character, stored as 32-bit integers. `None` is the absence of a character;
// Record1 to Record8 are the record characters. The stage's Character component exposes this
// as Character::Type.
enum class CharacterType : int32_t {
  None = 0,
  Orange = 1,
  Red = 2,
  Silver = 3,
  Green = 4,
  Gray = 5,
  Brown = 6,
  Lime = 7,
  Sky = 8,
  Purple = 9,
  Yellow = 10,
  Tan = 11,
  White = 12,
  Pink = 13,
  Blue = 14,
  Black = 15,
  FunBot = 16,
  Gold = 17,
  Sun = 18,
  Tree = 19,
  Computer = 20,
  Record1 = 21,
  Record2 = 22,
  Record3 = 23,
  Record4 = 24,
  Record5 = 25,
  Record6 = 26,
  Record7 = 27,
  Record8 = 28,
};

inline constexpr int kCharacterTypeCount = 29;  // None and the 28 playable kinds

// The member name of the kind ("Orange", "Record3"); numbers outside the enumeration give
// their decimal digits, as a formatter of an unnamed value would.
std::string MemberName(CharacterType type);
std::optional<CharacterType> ParseCharacterType(std::string_view name);

#pragma once

#include <string>
#include <type_traits>

#include "content/CharacterType.h"
#include "content/GameModeType.h"

// Text of one value as "{0}" formats it: an enumeration value by its member name, an integer
// by its decimal digits, text as it is.
inline std::string FormatValue(CharacterType v) { return MemberName(v); }
inline std::string FormatValue(GameModeType v) { return MemberName(v); }
inline std::string FormatValue(const std::string& v) { return v; }
inline std::string FormatValue(const char* v) { return v; }
template <class T>
requires std::is_integral_v<T> std::string FormatValue(T v) { return std::to_string(v); }

// Writes the pattern with "{0}", "{1}", ... replaced by the formatted arguments; other text,
// and marks with no argument, are copied as they are.
std::string FormatList(const std::string& pattern, const std::string* values, size_t count);

template <class... A>
std::string Format(const std::string& pattern, const A&... args) {
  const std::string values[] = {FormatValue(args)...};
  return FormatList(pattern, values, sizeof...(A));
}

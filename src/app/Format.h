#pragma once

#include <string>
#include <type_traits>

#include "app/CharacterType.h"
#include "app/GameModeType.h"

// Text of one value as "{0}" formats it: an enumeration value by its member name, an integer
// by its decimal digits, text as it is.
inline std::string FormatValue(CharacterType v) { return MemberName(v); }
inline std::string FormatValue(GameModeType v) { return MemberName(v); }
inline std::string FormatValue(const std::string& v) { return v; }
inline std::string FormatValue(const char* v) { return v; }
template <class T>
  requires std::is_integral_v<T>
std::string FormatValue(T v) {
  return std::to_string(v);
}

// Replaces "{0}", "{1}", ... in the pattern by the formatted arguments.
template <class... A>
std::string Format(std::string pattern, const A&... args) {
  const std::string values[] = {FormatValue(args)...};
  for (size_t i = 0; i < sizeof...(A); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + values[i].size()))
      pattern.replace(at, mark.size(), values[i]);
  }
  return pattern;
}

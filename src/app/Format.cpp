/*
 * Expands the pattern in one pass from left to right. Inserted values are not scanned again, so
 * braces inside an argument stay plain text.
 */
#include "app/Format.h"

std::string FormatList(const std::string& pattern, const std::string* values, size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    if (close != std::string::npos && close > i + 1) {
      const std::string digits = pattern.substr(i + 1, close - i - 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos) {
        const size_t index = std::stoul(digits);
        // With one value "a", "{0}/{1}" becomes "a/{1}": index 1 has no value, so its mark is
        // copied character by character.
        if (index < count) {
          out += values[index];
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i++];
  }
  return out;
}

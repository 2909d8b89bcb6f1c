/*
 * Turns hex colour strings into float colours and builds the two fixed palettes from them, each
 * once, on first use.
 */
#include "Palette.h"

#include <cstdlib>
#include <cstring>

namespace art {

glm::vec4 Hex(const char* hex, float alpha) {
  const char* h = hex[0] == '#' ? hex + 1 : hex;
  const unsigned long v = std::strtoul(h, nullptr, 16);
  // The digit count picks the layout. With eight digits the last pair is alpha and is multiplied
  // by the argument; any other length is read as six, so "#ff8fab" gives 255, 143 and 171 over
  // 255.
  if (std::strlen(h) == 8) {
    return {static_cast<float>((v >> 24) & 255) / 255.0f, static_cast<float>((v >> 16) & 255) / 255.0f,
            static_cast<float>((v >> 8) & 255) / 255.0f, static_cast<float>(v & 255) / 255.0f * alpha};
  }
  return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
          static_cast<float>(v & 255) / 255.0f, alpha};
}

const Palette& Palette::Cute() {
  // Values are matched to the members by position, so reordering or inserting a field in Palette
  // means changing both lists alike.
  static const Palette p{"Cute",         Hex("#5a3d5c"), Hex("#fff8f0"), Hex("#f1d3bf"), Hex("#ecc9b3"), Hex("#ff8fab"),
                         Hex("#e0658a"), Hex("#7fd6ee"), Hex("#4fb1d2"), Hex("#ffd166"), Hex("#efac3a"), Hex("#ff6b81"),
                         Hex("#7ed98b"), Hex("#8d7a99"), Hex("#8fd3ff"), Hex("#c4e8ff"), Hex("#ffe6f2"), Hex("#bfe9c0"),
                         Hex("#98dd8f"), Hex("#74cc7c"), Hex("#ffffff"), Hex("#fff1a8")};
  return p;
}

const Palette& Palette::Scary() {
  static const Palette p{"Scary",        Hex("#efe4ff"), Hex("#2b1d3f"), Hex("#4a2f6b"), Hex("#1c1229"), Hex("#7c3fb5"),
                         Hex("#4e237a"), Hex("#3f5f8f"), Hex("#283e62"), Hex("#a6ff5e"), Hex("#62b832"), Hex("#ff3d5a"),
                         Hex("#a6ff5e"), Hex("#6d5a80"), Hex("#0d0719"), Hex("#2a1344"), Hex("#5a2a66"), Hex("#2b1740"),
                         Hex("#1b0e2b"), Hex("#0b0613"), Hex("#6b3f8a"), Hex("#f3ead0")};
  return p;
}

}  // namespace art

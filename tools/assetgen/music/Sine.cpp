/*
 * Looks up sines in a table of one period that is filled on first use, blending linearly between
 * neighbouring entries.
 */
#include "music/Sine.h"

#include <array>
#include <cmath>
#include <numbers>

namespace music {

namespace {
// The table holds one entry more than this, repeating the period's start, so step 4095 also has a
// right-hand neighbour.
constexpr int kSize = 4096;
const std::array<float, kSize + 1>& Table() {
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
    return t;
  }();
  return table;
}
}  // namespace

float Sine(double cycles) {
  static const std::array<float, kSize + 1>& table = Table();
  // Subtracting the floor keeps negative phases in the period: -0.25 becomes 0.75, which is table
  // position 3072.
  const double x = (cycles - std::floor(cycles)) * kSize;
  const auto i = static_cast<size_t>(x);
  const auto f = static_cast<float>(x - static_cast<double>(i));
  return table[i] + f * (table[i + 1] - table[i]);
}

}  // namespace music

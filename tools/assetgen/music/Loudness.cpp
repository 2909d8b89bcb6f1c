/*
 * Filters each channel through a shelf and a high-pass, averages the squares and turns the sum of
 * both channels into decibels. The same signal in both channels therefore reads about 3 dB louder
 * than in one.
 */
#include "music/Loudness.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "music/Song.h"

namespace music {

namespace {
// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry its state
// between samples, so each channel needs its own instance.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

Biquad HighShelf(double f0, double gainDb, double q) {
  // This is the square root of the shelf's gain: the response is 1 at DC and a * a at the top of
  // the band, about 1.585 for 4 dB.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = 2.0 * std::numbers::pi * f0 / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double sa = 2.0 * std::sqrt(a) * alpha;
  const double a0 = (a + 1) - (a - 1) * c + sa;
  return {a * ((a + 1) + (a - 1) * c + sa) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
          a * ((a + 1) + (a - 1) * c - sa) / a0, 2 * ((a - 1) - (a + 1) * c) / a0, ((a + 1) - (a - 1) * c - sa) / a0};
}

Biquad HighPass(double f0, double q) {
  const double w = 2.0 * std::numbers::pi * f0 / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * q);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

double MeanSquareK(const std::vector<float>& x) {
  Biquad shelf = HighShelf(1681.974450955533, 3.999843853973347, 0.7071752369554196);
  Biquad hp = HighPass(38.13547087602444, 0.5003270373238773);
  double sum = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    for (float s : x) {
      const double y = hp.Process(shelf.Process(s));
      if (pass == 1) sum += y * y;
    }
  }
  return x.empty() ? 0.0 : sum / static_cast<double>(x.size());
}
}  // namespace

double LoopLoudness(const StereoBuffer& loop) {
  const double ms = MeanSquareK(loop.left()) + MeanSquareK(loop.right());
  // The small constant keeps the logarithm finite: a silent or empty loop reads about -200.7.
  return -0.691 + 10.0 * std::log10(ms + 1e-20);
}

}  // namespace music

/*
 * Brings a loop to its target loudness in three steps: a high-pass, a gain and a soft limiter. The
 * gain is found by repetition, since limiting changes the loudness that Apply measures.
 */
#include "music/LoopMaster.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "music/Loudness.h"
#include "music/Song.h"

namespace music {

namespace {
// Second-order high-pass at 25 Hz, run over the loop twice so its state wraps around.
void CircularHighPass(std::vector<float>& x) {
  const double w = 2.0 * std::numbers::pi * 25.0 / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * 0.7071);
  const double c = std::cos(w);
  const double a0 = 1 + alpha;
  const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  double z1 = 0, z2 = 0;
  std::vector<float> out(x.size());
  // The first pass only settles z1 and z2; the second overwrites its output. Both read the
  // unfiltered x, which is why the result goes to a separate buffer.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < x.size(); ++i) {
      const double in = x[i];
      const double y = b0 * in + z1;
      z1 = b1 * in - a1 * y + z2;
      z2 = b2 * in - a2 * y;
      out[i] = static_cast<float>(y);
    }
  }
  x = out;
}
}  // namespace

float LoopMaster::Limit(float x) const {
  const double c = settings_.ceiling;
  const double k = settings_.knee * c;
  const double a = std::fabs(x);
  if (a <= k) return x;
  // The curve leaves the knee with slope 1, so there is no corner. With ceiling 0.25 and knee 0.6,
  // k is 0.15 and an input of 0.25 becomes 0.15 + 0.1 * tanh(1), about 0.226.
  const double shaped = k + (c - k) * std::tanh((a - k) / (c - k));
  return static_cast<float>(std::copysign(shaped, x));
}

void LoopMaster::Apply(StereoBuffer& loop) const {
  CircularHighPass(loop.left());
  CircularHighPass(loop.right());
  const StereoBuffer raw = loop;
  double gainDb = settings_.targetLufs - LoopLoudness(raw);
  // Limiting lowers the loudness a little; a few rounds settle the gain.
  for (int round = 0; round < 4; ++round) {
    // Each round starts again from the unlimited signal, so limiting is never stacked on limiting.
    loop = raw;
    loop.Scale(static_cast<float>(std::pow(10.0, gainDb / 20.0)));
    for (float& s : loop.left()) s = Limit(s);
    for (float& s : loop.right()) s = Limit(s);
    const double error = settings_.targetLufs - LoopLoudness(loop);
    if (std::fabs(error) < 0.05) break;
    gainDb += error;
  }
}

}  // namespace music

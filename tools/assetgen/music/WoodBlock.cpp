/*
 * Renders a struck-wood note by summing damped sine modes, an optional hollow tone and a short
 * burst of filtered noise.
 */
#include "music/WoodBlock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> WoodBlock::Render(const NoteEvent& note) const {
  const size_t piece = static_cast<size_t>(std::clamp(note.variant, 0, 3));
  const double f = p_.pieceHz[piece];
  const double decay = p_.decay * (piece == 0 ? 2.0 : 1.0);
  // The buffer must outlast the slowest part. With a decay of 0.06, any hollow raises longest from
  // 0.06 to 0.24 seconds for pieces 1 to 3.
  const double longest = std::max(decay, p_.hollow > 0.0 ? decay * 4.0 : 0.0);
  std::vector<float> out(FramesOf(0.01 + longest * 6.0));
  Random rng(note.seed);
  StateVariableFilter strike;
  strike.Set(f * 3.0, 0.8, kSampleRate);
  constexpr double kRatios[3] = {1.0, 2.57, 4.9};
  constexpr double kLevels[3] = {1.0, 0.45, 0.2};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0.0;
    // Higher modes die sooner: the third fades three times as fast as the first.
    for (int m = 0; m < 3; ++m) s += kLevels[m] * Sine(f * t * kRatios[m]) * std::exp(-t * (m + 1) / decay);
    s += p_.hollow * Sine(f * t * 0.5) * std::exp(-t / (decay * 4.0));
    s += 0.5 * strike.Band(rng.Bipolar()) * std::exp(-t / 0.0015);
    // The 0.3 ms ramp starts the note from zero, avoiding a click.
    out[i] = static_cast<float>(note.velocity * s * std::fmin(1.0, t / 0.0003));
  }
  FadeTail(out, longest);
  return out;
}

}  // namespace music

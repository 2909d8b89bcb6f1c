/*
 * Sums three decaying sine modes and a few milliseconds of low-passed noise, then applies tremolo
 * and velocity. The note's gate length plays no part.
 */
#include "music/Mallet.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Mallet::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.decay * 5.0));
  Random rng(note.seed);
  StateVariableFilter thump;
  thump.Set(note.hz * 2.0, 0.7, kSampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0.0;
    for (size_t m = 0; m < 3; ++m) {
      // Modes too high to reproduce cleanly are left out: at ratio 9.9 that happens for notes
      // above about 1818 Hz.
      if (note.hz * p_.ratios[m] > 18000.0) continue;
      // The modes decay 1, 4 and 7 times as fast, so a decay of 0.35 s becomes 0.35, 0.0875 and
      // 0.05 s.
      s += p_.levels[m] * Sine(note.hz * p_.ratios[m] * t) * std::exp(-t * (1.0 + 3.0 * m) / p_.decay);
    }
    s += 0.3 * thump.Low(rng.Bipolar()) * std::exp(-t / 0.004);
    const double trem = 1.0 - p_.tremoloDepth * 0.5 * (1.0 + Sine(p_.tremoloHz * t));
    out[i] = static_cast<float>(note.velocity * std::fmin(1.0, t / 0.0008) * trem * s);
  }
  FadeTail(out, p_.decay);
  return out;
}

}  // namespace music

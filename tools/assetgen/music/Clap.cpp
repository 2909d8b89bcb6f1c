/*
 * Renders a clap by shaping one stream of band-passed noise with an envelope of several quick
 * peaks and a longer tail. The noise comes from the note's seed, and the note's pitch and length
 * are not used.
 */
#include "music/Clap.h"

#include <cmath>

#include "music/Random.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Clap::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(0.03 + p_.tail * 6.0));
  Random rng(note.seed);
  StateVariableFilter band;
  band.Set(p_.hz, 1.2, kSampleRate);
  const double spacing = 0.009;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double env = 0.0;
    // Bursts start 9 ms apart, at 0, 9, 18 and 27 ms for four. Each has faded to about a tenth
    // when the next begins, so they are heard apart. Taking the maximum instead of the sum keeps
    // the envelope at or below 1.
    for (int b = 0; b < p_.bursts; ++b) {
      const double tb = t - spacing * b;
      if (tb >= 0.0) env = std::fmax(env, std::exp(-tb / 0.004));
    }
    const double last = t - spacing * (p_.bursts - 1);
    // The tail starts with the last burst at half its level and takes over once that burst has
    // died.
    if (last >= 0.0) env = std::fmax(env, 0.5 * std::exp(-last / p_.tail));
    out[i] = static_cast<float>(note.velocity * env * band.Band(rng.Bipolar()) * std::fmin(1.0, t / 0.0005));
  }
  FadeTail(out, p_.tail);
  return out;
}

}  // namespace music

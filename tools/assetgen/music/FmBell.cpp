/*
 * Renders a bell from two sine carriers, each with its phase pushed by its own modulator, under a
 * shared decay and tremolo. Pitch is constant within a note, so phases are computed straight from
 * time. The ring depends on the decay setting and not on the note's length.
 */
#include "music/FmBell.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"

namespace music {

std::vector<float> FmBell::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.decay * 5.0));
  Random rng(note.seed);
  // The mistuning is drawn once per note from its seed, so the same note renders the same way
  // again.
  const double hz = note.hz * std::pow(2.0, p_.detuneCents * rng.Bipolar() / 1200.0);
  const double tau = 2.0 * std::numbers::pi;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double index = p_.index * std::exp(-t / p_.indexDecay);
    // Sine() counts in cycles while the index is in radians, hence the division: an index of 3
    // shifts the phase by up to 0.48 cycles.
    const double main = Sine(hz * t + index / tau * Sine(hz * p_.ratio * t));
    // The octave carrier dies in less than a third of the main decay, so it colours mainly the
    // strike.
    const double high = Sine(2.0 * hz * t + 0.6 * index / tau * Sine(hz * 1.41 * t)) * std::exp(-t / (p_.decay * 0.3));
    // The gain moves between 1 - tremoloDepth and 1, so tremolo only lowers the level: a depth of
    // 0.4 gives 0.6 to 1.
    const double trem = 1.0 - p_.tremoloDepth * 0.5 * (1.0 + Sine(p_.tremoloHz * t));
    const double env = std::fmin(1.0, t / 0.001) * std::exp(-t / p_.decay) * trem;
    out[i] = static_cast<float>(note.velocity * env * (main + p_.shimmer * high));
  }
  FadeTail(out, p_.decay * 0.5);
  return out;
}

}  // namespace music

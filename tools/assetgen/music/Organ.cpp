/*
 * Adds up sines at fixed multiples of the note's pitch, each weighted by its drawbar, plus a brief
 * band-passed noise click, and shapes the sum with the envelope.
 */
#include "music/Organ.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Organ::Render(const NoteEvent& note) const {
  constexpr std::array<double, 7> kFootage = {0.5, 1.0, 2.0, 3.0, 4.0, 5.0, 8.0};
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  Random rng(note.seed);
  StateVariableFilter click;
  click.Set(2500.0, 0.8, kSampleRate);
  // The second bank is sharper by this ratio: 15 cents give about 1.0087, so a 440 Hz sine beats
  // with its partner nearly four times a second.
  const double chorus = std::pow(2.0, p_.chorusCents / 1200.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = 0.0;
    for (size_t k = 0; k < kFootage.size(); ++k) {
      const double hz = note.hz * kFootage[k];
      if (p_.drawbars[k] == 0.0 || hz > 16000.0) continue;
      s += p_.drawbars[k] * Sine(hz * t);
      if (p_.chorusCents != 0.0) s += 0.7 * p_.drawbars[k] * Sine(hz * chorus * t + 0.2);
    }
    s += p_.click * click.Band(rng.Bipolar()) * std::exp(-t / 0.003);
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * s * 0.5);
  }
  return out;
}

}  // namespace music

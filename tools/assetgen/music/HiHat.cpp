/*
 * Renders one hit as filtered noise, with six square waves mixed in unless variant 2 is asked for.
 * The sum goes through a high-pass and, at half level, a band-pass, then takes a short attack ramp
 * and an exponential decay. The noise is seeded from the note.
 */
#include "music/HiHat.h"

#include <array>
#include <cmath>

#include "music/Oscillator.h"
#include "music/Random.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> HiHat::Render(const NoteEvent& note) const {
  const bool shaker = note.variant == 2;
  const double decay = note.variant == 1 ? p_.openDecay : (shaker ? 0.045 : p_.closedDecay);
  // Six decay constants bring the level down to e^-6, about 0.25 %, before the buffer ends; a
  // default closed hit gets 0.01 + 0.035 * 6 = 0.22 s.
  std::vector<float> out(FramesOf(0.01 + decay * 6.0));
  Random rng(note.seed);
  constexpr std::array<double, 6> kRatios = {263.0, 400.0, 421.0, 531.0, 588.0, 832.0};
  std::array<Oscillator, 6> squares;
  for (size_t k = 0; k < squares.size(); ++k) squares[k] = Oscillator(Oscillator::Wave::Square, 0.13 * k);
  StateVariableFilter high, band;
  high.Set(shaker ? 4500.0 : p_.tone, 0.7, kSampleRate);
  band.Set(shaker ? 7000.0 : 10000.0, 0.8, kSampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double metal = 0.0;
    if (!shaker) {
      for (size_t k = 0; k < squares.size(); ++k) metal += squares[k].Next(kRatios[k] * 2.1 * p_.pitch, kSampleRate);
      metal *= p_.metal / 6.0;
    }
    const double source = metal + rng.Bipolar();
    const double filtered = high.High(static_cast<float>(source)) + 0.5 * band.Band(static_cast<float>(source));
    const double attack = shaker ? std::fmin(1.0, t / 0.008) : std::fmin(1.0, t / 0.0004);
    out[i] = static_cast<float>(note.velocity * attack * std::exp(-t / decay) * filtered);
  }
  FadeTail(out, decay);
  return out;
}

}  // namespace music

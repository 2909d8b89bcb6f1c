/*
 * Mixes detuned saws with a pulse, low-passes the sum and adds an unfiltered sine before the
 * envelope. Pitch and cutoff are recomputed every 16 frames, while the oscillators and the filter
 * run on each frame.
 */
#include "music/Lead.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "music/Oscillator.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Lead::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  std::vector<Oscillator> saws;
  std::vector<double> ratios;
  for (int v = 0; v < p_.voices; ++v) {
    // Spreads the voices evenly from -1 to 1: three voices give -1, 0 and 1, so 9 cents yields
    // ratios of about 0.9948, 1 and 1.0052. A single voice stays at the note's pitch.
    const double spread = p_.voices > 1 ? 2.0 * v / (p_.voices - 1) - 1.0 : 0.0;
    saws.emplace_back(Oscillator::Wave::Saw, 0.17 * v);
    ratios.push_back(std::pow(2.0, spread * p_.detuneCents / 1200.0));
  }
  Oscillator pulse(Oscillator::Wave::Square, 0.5), sine(Oscillator::Wave::Sine);
  StateVariableFilter filter;
  double hz = note.hz;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Frame 0 passes this test, so the filter is set before its first sample.
    if (i % 16 == 0)
      filter.Set(p_.cutoffHz * std::pow(2.0, p_.envOctaves * std::exp(-t / p_.filterDecay)), p_.q, kSampleRate);
    if (i % 16 == 0) {
      const double depth = p_.vibratoCents * std::fmin(1.0, std::fmax(0.0, (t - p_.vibratoDelay) / 0.2));
      hz = note.hz * std::exp2(depth / 1200.0 * Sine(p_.vibratoHz * t));
    }
    double s = 0.0;
    for (size_t v = 0; v < saws.size(); ++v) s += saws[v].Next(hz * ratios[v], kSampleRate);
    s = s / static_cast<double>(saws.size()) + p_.pulse * pulse.Next(hz, kSampleRate, 0.3);
    const double shaped = filter.Low(static_cast<float>(s)) + p_.sine * sine.Next(hz, kSampleRate);
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * shaped);
  }
  return out;
}

}  // namespace music

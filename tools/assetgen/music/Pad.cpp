/*
 * Renders one note by summing detuned saws, low-passing the mix and adding an unfiltered triangle
 * under the envelope. The note's seed fixes the start phases and the LFO phase, so the same note
 * gives the same samples. The voice phases are drawn before the LFO phase, so a change in voice
 * count also shifts the LFO.
 */
#include "music/Pad.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "music/Oscillator.h"
#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Pad::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  Random rng(note.seed);
  std::vector<Oscillator> saws;
  std::vector<double> ratios;
  for (int v = 0; v < p_.voices; ++v) {
    // Spreads the voices evenly over -1 to 1: five voices get -1, -0.5, 0, 0.5 and 1, and a single
    // voice stays in tune.
    const double spread = p_.voices > 1 ? 2.0 * v / (p_.voices - 1) - 1.0 : 0.0;
    saws.emplace_back(Oscillator::Wave::Saw, rng.Uniform());
    ratios.push_back(std::pow(2.0, spread * p_.detuneCents / 1200.0));
  }
  Oscillator tri(Oscillator::Wave::Triangle);
  StateVariableFilter filter;
  const double lfoPhase = rng.Uniform();
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % 32 == 0) {
      const double lfo = Sine(p_.lfoHz * t + lfoPhase);
      filter.Set(p_.cutoffHz * std::pow(2.0, p_.lfoOctaves * lfo), p_.q, kSampleRate);
    }
    double s = 0.0;
    for (size_t v = 0; v < saws.size(); ++v) s += saws[v].Next(note.hz * ratios[v], kSampleRate);
    // Dividing by the square root keeps loudness about even as voices are added, because their
    // phases are unrelated.
    s /= std::sqrt(static_cast<double>(saws.size()));
    const double shaped = filter.Low(static_cast<float>(s)) + p_.triangle * tri.Next(note.hz, kSampleRate);
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * shaped);
  }
  return out;
}

}  // namespace music

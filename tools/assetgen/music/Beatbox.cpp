/*
 * Synthesizes mouth-drum sounds by adding a falling sine to filtered noise. Render() picks a row
 * of the sound table by the note's variant, scales its frequencies and decays with the
 * instrument's parameters, and mixes the parts sample by sample. Crushing and the final fade then
 * work on the finished buffer, in that order. The note's own pitch and length are not used.
 */
#include "music/Beatbox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

namespace {
// Frequencies are in Hz and decays are time constants in seconds. A row with a thump of 0 is noise
// only, as for "t" and "ts".
struct Sound {
  double thumpHz, thumpDecay, thump;  // lips: a falling sine
  double noiseHz, noiseQ, noiseDecay, noise;
  double formantHz, formant;  // a mouth resonance on the noise
};
// b, t, ts, k, pf
constexpr Sound kSounds[5] = {
    {110.0, 0.07, 1.0, 700.0, 0.7, 0.012, 0.35, 300.0, 0.3}, {0.0, 0.01, 0.0, 7500.0, 0.8, 0.018, 0.8, 5000.0, 0.3},
    {0.0, 0.01, 0.0, 8000.0, 0.7, 0.09, 0.6, 4200.0, 0.4},   {240.0, 0.03, 0.35, 2200.0, 1.5, 0.07, 0.9, 3300.0, 0.6},
    {90.0, 0.02, 0.3, 1100.0, 0.6, 0.045, 0.6, 800.0, 0.3},
};
}  // namespace

std::vector<float> Beatbox::Render(const NoteEvent& note) const {
  // A variant outside the table takes the nearest row: 9 plays "pf" and -1 plays "b".
  const Sound& s = kSounds[std::clamp(note.variant, 0, 4)];
  const double longest = std::fmax(s.thumpDecay, s.noiseDecay) * p_.length;
  // Seven time constants bring the slower part down to about a thousandth. For "b" at length 1
  // that is 0.005 + 0.07 * 7 = 0.495 seconds.
  std::vector<float> out(FramesOf(0.005 + longest * 7.0));
  Random rng(note.seed);
  StateVariableFilter noiseFilter, mouth;
  noiseFilter.Set(s.noiseHz * p_.pitch, s.noiseQ, kSampleRate);
  mouth.Set(s.formantHz * p_.pitch, 4.0, kSampleRate);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The pitch falls to half its start, from 110 towards 55 Hz for "b". Phase is accumulated
    // because the frequency changes; multiplying the current frequency by time would bend the
    // sweep.
    const double hz = s.thumpHz * p_.pitch * (0.5 + 0.5 * std::exp(-t / 0.015));
    phase += hz / kSampleRate;
    const double thump = s.thump * Sine(phase) * std::exp(-t / (s.thumpDecay * p_.length));
    const float n = rng.Bipolar();
    const double noiseEnv = std::exp(-t / (s.noiseDecay * p_.length));
    const double breath = s.noise * noiseFilter.Band(n) + s.formant * mouth.Band(n);
    out[i] = static_cast<float>(note.velocity * std::fmin(1.0, t / 0.0006) * (thump + breath * noiseEnv));
  }
  // Crush before fading, so the fade itself is not reduced to coarse steps.
  if (p_.crushHold > 1 || p_.crushBits < 16) Crush(out, p_.crushHold, p_.crushBits);
  FadeTail(out, longest);
  return out;
}

}  // namespace music

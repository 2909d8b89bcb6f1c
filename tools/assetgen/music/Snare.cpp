/*
 * Synthesizes a hit from two decaying sines and filtered noise; the note supplies the seed,
 * velocity and variant, while its length has no effect.
 */
#include "music/Snare.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Snare::Render(const NoteEvent& note) const {
  const bool ghost = note.variant == 1;
  const double noiseDecay = ghost ? p_.noiseDecay * 0.4 : p_.noiseDecay;
  // After seven time constants the noise is down to about 0.001. The default decay of 0.12 s gives
  // 0.84 s, and a ghost stroke 0.336 s.
  std::vector<float> out(FramesOf(noiseDecay * 7.0));
  Random rng(note.seed);
  // Each filter keeps its own state and advances on every call, so the two outputs need separate
  // filters.
  StateVariableFilter wires, low;
  wires.Set(p_.noiseHz, 0.6, kSampleRate);
  low.Set(900.0, 0.5, kSampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double body =
        p_.body * std::exp(-t / p_.bodyDecay) * (Sine(t * p_.bodyHz) + 0.5 * Sine(t * p_.bodyHz * 1.78));
    const float n = rng.Bipolar();
    const double noise = (wires.Band(n) + 0.3 * low.High(n)) * std::exp(-t / noiseDecay);
    // A ramp of half a millisecond, about 22 samples, avoids a click at the start.
    const double attack = std::fmin(1.0, t / 0.0005);
    out[i] = static_cast<float>(note.velocity * attack * (ghost ? 0.4 : 1.0) * (body + noise));
  }
  FadeTail(out, noiseDecay);
  return out;
}

}  // namespace music

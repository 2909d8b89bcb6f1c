/*
 * Sums a decaying sine of falling pitch with a very short burst of band-passed noise, then bends
 * both through one tanh curve.
 */
#include "music/Kick.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Kick::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.decay * 6.0));
  Random rng(note.seed);
  StateVariableFilter clickTone;
  clickTone.Set(3500.0, 0.7, kSampleRate);
  double phase = 0.0;
  // Dividing by tanh(drive) maps an input of 1 back to 1 for a non-zero drive.
  const double norm = std::tanh(p_.drive);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = p_.endHz + (p_.startHz - p_.endHz) * std::exp(-t / p_.pitchDecay);
    const double body = Sine(phase) * std::exp(-t / p_.decay);
    // The phase is accumulated because hz changes on each frame; Sine(hz * t) would not follow the
    // falling pitch.
    phase += hz / kSampleRate;
    const double click = p_.click * clickTone.Band(rng.Bipolar()) * std::exp(-t / 0.003);
    const double attack = std::fmin(1.0, t / 0.0008);
    out[i] = static_cast<float>(note.velocity * attack * std::tanh(p_.drive * (body + click)) / norm);
  }
  FadeTail(out, p_.decay);
  return out;
}

}  // namespace music

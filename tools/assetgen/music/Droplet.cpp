/*
 * Renders two unrelated water sounds, chosen by the note's variant: a noise sweep whose length
 * follows the note, and a pitched drop whose length depends only on its decay.
 */
#include "music/Droplet.h"

#include <cmath>
#include <numbers>

#include "music/Random.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Droplet::Render(const NoteEvent& note) const {
  if (note.variant == 1) {
    std::vector<float> out(FramesOf(note.seconds + 0.05));
    Random rng(note.seed);
    StateVariableFilter band;
    for (size_t i = 0; i < out.size(); ++i) {
      // Progress runs from 0 to 1 over the note and stays at 1 for the extra 0.05 seconds, which
      // the fade below covers.
      const double x = std::fmin(1.0, static_cast<double>(i) / kSampleRate / note.seconds);
      // The sweep is even in octaves: from 300 to 5000 Hz it passes about 1225 Hz halfway.
      // Retuning every 32 samples saves work, and sample 0 tunes the filter before its first use.
      if (i % 32 == 0) band.Set(p_.sweepFromHz * std::pow(p_.sweepToHz / p_.sweepFromHz, x), 2.0, kSampleRate);
      out[i] = static_cast<float>(note.velocity * x * x * band.Band(rng.Bipolar()));
    }
    FadeTail(out, 0.05);
    return out;
  }
  std::vector<float> out(FramesOf(p_.decay * 7.0));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The drop starts swoopOctaves below its pitch, at 0.57 of it for 0.8 octaves, and rises as
    // the exponent fades to 0.
    const double hz = note.hz * std::pow(2.0, -p_.swoopOctaves * std::exp(-t / p_.swoopTime));
    phase += hz / kSampleRate;
    const double env = std::fmin(1.0, t / 0.002) * std::exp(-t / p_.decay);
    out[i] = static_cast<float>(note.velocity * env * Sine(phase));
  }
  FadeTail(out, p_.decay);
  return out;
}

}  // namespace music

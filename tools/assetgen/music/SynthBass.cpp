/*
 * Renders a bass note by filtering two detuned saws and a square, adding a sine an octave below,
 * and saturating the sum. Start phases are fixed, so equal notes come out identical.
 */
#include "music/SynthBass.h"

#include <cmath>
#include <numbers>

#include "music/Oscillator.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> SynthBass::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  const double detune = std::pow(2.0, p_.detuneCents / 1200.0);
  Oscillator sawA(Oscillator::Wave::Saw, 0.0), sawB(Oscillator::Wave::Saw, 0.37);
  Oscillator square(Oscillator::Wave::Square, 0.2), sub(Oscillator::Wave::Sine);
  StateVariableFilter filter;
  const double norm = std::tanh(p_.drive);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Retunes every 16 samples to save tangents and powers. The sweep starts envOctaves above the
    // base cutoff, apart from the LFO, and decays towards it.
    if (i % 16 == 0) {
      const double octaves = p_.envOctaves * std::exp(-t / p_.filterDecay) + p_.lfoOctaves * Sine(p_.lfoHz * t);
      filter.Set(p_.cutoffHz * std::pow(2.0, octaves), p_.q, kSampleRate);
    }
    // One saw goes up and the other down by the same ratio, so the pair stays centred on the note.
    double s = p_.saw * 0.5 * (sawA.Next(note.hz * detune, kSampleRate) + sawB.Next(note.hz / detune, kSampleRate));
    s += p_.square * square.Next(note.hz, kSampleRate, 0.4);
    // The sub joins after the filter, so a low cutoff does not thin it.
    const double shaped = filter.Low(static_cast<float>(s)) + p_.sub * sub.Next(note.hz * 0.5, kSampleRate);
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * std::tanh(p_.drive * shaped) / norm);
  }
  return out;
}

}  // namespace music

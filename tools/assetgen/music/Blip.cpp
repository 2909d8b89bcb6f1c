/*
 * Renders a pitched electronic blip from a square wave multiplied by a sine. For each sample the
 * pitch slide and wobble give one frequency that drives both oscillators, so the metallic
 * overtones follow the note; the product is then low-passed and shaped by the envelope. Crushing
 * and a short fade finish the buffer.
 */
#include "music/Blip.h"

#include <cmath>
#include <numbers>

#include "music/Oscillator.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> Blip::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  Oscillator square(Oscillator::Wave::Square), ring(Oscillator::Wave::Sine);
  StateVariableFilter tone;
  tone.Set(5000.0, 0.6, kSampleRate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // With slideFrom 2 the note starts an octave high; after one slideTime the ratio is 1 + 1 *
    // 0.37 = 1.37, and it settles at 1.
    const double slide = 1.0 + (p_.slideFrom - 1.0) * std::exp(-t / p_.slideTime);
    // 1200 cents make an octave; at 0 cents the factor is exactly 1. The wobble runs at 7 Hz.
    const double wobble = std::pow(2.0, p_.wobbleCents / 1200.0 * Sine(7.0 * t));
    const double hz = note.hz * slide * wobble;
    const double sq = square.Next(hz, kSampleRate, p_.pulseWidth);
    // The mix fades between the plain square and the full product. At ring 0.3 the square's gain
    // swings between 0.4 and 1.0.
    const double s = sq * (1.0 - p_.ring + p_.ring * ring.Next(hz * p_.ringRatio, kSampleRate));
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * tone.Low(static_cast<float>(s)));
  }
  if (p_.crushHold > 1 || p_.crushBits < 16) Crush(out, p_.crushHold, p_.crushBits);
  FadeTail(out, 0.004);
  return out;
}

}  // namespace music

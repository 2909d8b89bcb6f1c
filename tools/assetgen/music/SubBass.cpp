/*
 * Renders a bass note from sines that run on accumulated phases, with an optional filtered saw
 * mixed in before saturation and the envelope applied after it. The shape of the saturation
 * therefore does not change as the note fades.
 */
#include "music/SubBass.h"

#include <cmath>
#include <numbers>

#include "music/Oscillator.h"
#include "music/Sine.h"
#include "music/Song.h"
#include "music/StateVariableFilter.h"

namespace music {

std::vector<float> SubBass::Render(const NoteEvent& note) const {
  std::vector<float> out(FramesOf(p_.env.Length(note.seconds)));
  Oscillator saw(Oscillator::Wave::Saw);
  StateVariableFilter low;
  low.Set(note.hz * 3.0, 0.7, kSampleRate);
  // Dividing by this maps a mix level of 1 back to 1 whatever the drive.
  const double norm = std::tanh(p_.drive);
  double phase = 0.0, phase2 = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double s = Sine(phase) + p_.octave * Sine(2.0 * phase);
    // Two sines beatHz apart swell and fade beatHz times a second.
    if (p_.beatHz > 0.0) s = 0.7 * s + 0.5 * Sine(phase2);
    phase += note.hz / kSampleRate;
    phase2 += (note.hz + p_.beatHz) / kSampleRate;
    if (p_.growl > 0.0) s += p_.growl * low.Low(saw.Next(note.hz, kSampleRate));
    out[i] = static_cast<float>(note.velocity * p_.env.At(t, note.seconds) * std::tanh(p_.drive * s) / norm);
  }
  return out;
}

}  // namespace music

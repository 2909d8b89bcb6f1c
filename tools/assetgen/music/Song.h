#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "music/Side.h"

namespace music {

inline constexpr int kSampleRate = 44100;

// One chord of the progression: from `beat` for `beats` beats, built on a scale degree.
struct Chord {
  double beat;
  double beats;
  int rootDegree;                   // 0 = tonic; triad of degrees root, root + 2, root + 4
  std::array<int, 3> pitchClasses;  // 0..11
};

// What every loop of a side shares: tempo, two bars of 4/4, the key and one chord progression.
// Melodies are written in scale degrees, so one written line sounds in both keys: the cute
// side in C major (I vi IV V), the scary side in A harmonic minor (i VI iv V).
class Song {
 public:
  static const Song& For(Side side);

  Side side() const { return side_; }
  double bpm() const { return bpm_; }
  double secondsPerBeat() const { return 60.0 / bpm_; }
  static constexpr double kBeatsPerLoop = 8.0;
  size_t loopFrames() const;
  // The output frame where `beat` falls (beat 0 is frame 0).
  size_t FrameOf(double beat) const;

  // MIDI pitch of a scale degree (0 = tonic; 7 = tonic an octave up; negative goes down), with
  // degree 0 of `octave` at the tonic of that octave (cute: C4 = 60 for octave 4; scary: A3 = 57).
  int Pitch(int degree, int octave) const;
  bool InScale(int midiPitch) const;
  const Chord& ChordAt(double beat) const;
  bool IsChordTone(int midiPitch, double beat) const;
  const std::vector<Chord>& progression() const { return progression_; }
  int tonicPitchClass() const { return tonic_; }
  const std::array<int, 7>& scale() const { return scale_; }

 private:
  Song(Side side, double bpm, int tonic, std::array<int, 7> scale);

  Side side_;
  double bpm_;
  int tonic_;                 // pitch class of degree 0
  std::array<int, 7> scale_;  // semitones above the tonic
  std::vector<Chord> progression_;
};

double MidiToHz(double midiPitch);

}  // namespace music

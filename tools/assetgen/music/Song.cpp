/*
 * Holds the musical facts shared by a side's loops and answers timing, pitch and harmony questions
 * from them. Each side has one song, built on first use and then shared by reference. Its
 * constructor derives the chords from the scale, and the lookups wrap beats into the loop and
 * pitches into an octave.
 */
#include "music/Song.h"

#include <cmath>

namespace music {

namespace {
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
// Both progressions on the same degrees: I vi IV V (major), i VI iv V (minor), two beats each.
constexpr std::array<int, 4> kRootDegrees = {0, 5, 3, 4};

// Rounds towards minus infinity for a positive b, where plain division rounds towards zero:
// FloorDiv(-1, 7) is -1, not 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

Song::Song(Side side, double bpm, int tonic, std::array<int, 7> scale)
    : side_(side), bpm_(bpm), tonic_(tonic), scale_(scale) {
  for (size_t i = 0; i < kRootDegrees.size(); ++i) {
    Chord chord{2.0 * static_cast<double>(i), 2.0, kRootDegrees[i], {}};
    for (int t = 0; t < 3; ++t) {
      // Stacks every other scale degree. Root 4 gives degrees 4, 6 and 8, and degree 8 wraps to
      // step 1 an octave up: pitch classes 7, 11, 2 in major and 4, 8, 11 in minor.
      const int degree = kRootDegrees[i] + 2 * t;
      chord.pitchClasses[static_cast<size_t>(t)] =
          (tonic_ + scale_[static_cast<size_t>(degree % 7)] + 12 * (degree / 7)) % 12;
    }
    progression_.push_back(chord);
  }
}

const Song& Song::For(Side side) {
  static const Song cute(Side::Cute, 100.0, 0, kMajor);           // C major
  static const Song scary(Side::Scary, 80.0, 9, kHarmonicMinor);  // A minor
  return side == Side::Cute ? cute : scary;
}

size_t Song::loopFrames() const { return FrameOf(kBeatsPerLoop); }

size_t Song::FrameOf(double beat) const {
  // Each beat is converted from the loop's start, so rounding errors do not add up; the whole loop
  // is 211680 frames at 100 bpm and 264600 at 80.
  return static_cast<size_t>(std::llround(beat * secondsPerBeat() * kSampleRate));
}

int Song::Pitch(int degree, int octave) const {
  // Degree -1 splits into octave -1 and step 6, so in octave 4 on the cute side it gives 60 - 12 +
  // 11 = 59.
  const int octaves = FloorDiv(degree, 7);
  const int step = degree - 7 * octaves;
  // The tonic of octave 4: C4 (60) on the cute side, the A below it (57) on the scary side.
  const int tonicOfOctave = 12 * (octave + 1) + (tonic_ <= 4 ? tonic_ : tonic_ - 12);
  return tonicOfOctave + 12 * octaves + scale_[static_cast<size_t>(step)];
}

bool Song::InScale(int midiPitch) const {
  // The second remainder brings pitches below the tonic back into 0..11, since % keeps the sign.
  const int pc = ((midiPitch - tonic_) % 12 + 12) % 12;
  for (int s : scale_) {
    if (s == pc) return true;
  }
  return false;
}

const Chord& Song::ChordAt(double beat) const {
  double b = std::fmod(beat, kBeatsPerLoop);
  if (b < 0) b += kBeatsPerLoop;
  for (const Chord& chord : progression_) {
    // The small tolerance lets a beat that rounding left just under 2 count as the second chord. A
    // beat that close to the loop's end matches no chord here and takes the last one below.
    if (b >= chord.beat - 1e-9 && b < chord.beat + chord.beats - 1e-9) return chord;
  }
  return progression_.back();
}

bool Song::IsChordTone(int midiPitch, double beat) const {
  const int pc = ((midiPitch % 12) + 12) % 12;
  for (int c : ChordAt(beat).pitchClasses) {
    if (c == pc) return true;
  }
  return false;
}

// Twelve semitones double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
double MidiToHz(double midiPitch) { return 440.0 * std::pow(2.0, (midiPitch - 69.0) / 12.0); }

}  // namespace music

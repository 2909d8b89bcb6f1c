#pragma once

#include <array>
#include <utility>
#include <vector>

#include "music/Song.h"
#include "music/Track.h"

namespace music {

// Writes notes in scale degrees (or as drum hits) for one side's song.
class Score {
 public:
  // The chord roots, in degrees, of the four chords (two beats each).
  static constexpr std::array<int, 4> kRoots = {0, 5, 3, 4};

  Score(Side side, int octave) : song_(Song::For(side)), octave_(octave) {}

  // A pitched note: degree 0 is the tonic of the score's octave.
  Score& Add(double beat, double length, int degree, float velocity = 1.0f, int variant = 0, float pan = 0.0f);
  // An unpitched hit: `variant` picks the piece.
  Score& Hit(double beat, int variant, float velocity = 1.0f, double length = 0.25, float pan = 0.0f);
  std::vector<Note> Take() { return std::move(notes_); }

 private:
  const Song& song_;
  int octave_;
  std::vector<Note> notes_;
};

}  // namespace music

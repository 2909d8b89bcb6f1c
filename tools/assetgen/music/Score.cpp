/*
 * Collects notes in call order, resolving scale degrees to MIDI pitches as they are added; hits
 * store pitch 0 instead.
 */
#include "music/Score.h"

namespace music {

Score& Score::Add(double beat, double length, int degree, float velocity, int variant, float pan) {
  notes_.push_back({beat, length, song_.Pitch(degree, octave_), velocity, variant, pan});
  return *this;
}

Score& Score::Hit(double beat, int variant, float velocity, double length, float pan) {
  notes_.push_back({beat, length, 0, velocity, variant, pan});
  return *this;
}

}  // namespace music

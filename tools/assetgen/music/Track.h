#pragma once

#include <memory>
#include <vector>

#include "music/Instrument.h"

namespace music {

// One note of a loop's score.
struct Note {
  double beat;    // start, in beats from the loop start (0..8)
  double length;  // gate, in beats
  int pitch = 0;  // MIDI; unpitched instruments ignore it
  float velocity = 1.0f;
  int variant = 0;   // drum piece or syllable
  float pan = 0.0f;  // added to the track's pan
};

// One instrument's part of a loop, with its mix settings. A pitched track takes part in the
// harmony: its notes keep to the scale, and those on strong beats to the chord.
struct Track {
  std::shared_ptr<const Instrument> instrument;
  std::vector<Note> notes;
  bool pitched = true;
  float gain = 1.0f;
  float pan = 0.0f;
  float reverb = 0.0f;  // send levels
  float echo = 0.0f;
};

}  // namespace music

#pragma once

#include "music/Instrument.h"

namespace music {

// A bell by frequency modulation: a sine carrier modulated at an inharmonic ratio, the index
// falling faster than the tone, so the strike is bright and the ring pure. `detuneCents`
// mistunes each note a little at random (a worn music box); tremolo makes it waver.
class FmBell : public Instrument {
 public:
  struct Params {
    double ratio = 3.5;
    double index = 3.0;
    double indexDecay = 0.25;
    double decay = 0.9;
    double detuneCents = 0.0;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
    double shimmer = 0.25;  // a second, quieter carrier at 2x with its own modulator
  };
  explicit FmBell(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

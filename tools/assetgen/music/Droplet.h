#pragma once

#include "music/Instrument.h"

namespace music {

// Water: variant 0 is a drop, a sine that swoops up into its pitch and dies fast; variant 1 is
// a rising swoosh of band-passed noise over the note's length (unpitched).
class Droplet : public Instrument {
 public:
  struct Params {
    double swoopOctaves = 0.8;
    double swoopTime = 0.012;
    double decay = 0.07;
    double sweepFromHz = 300.0;
    double sweepToHz = 5000.0;
  };
  explicit Droplet(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

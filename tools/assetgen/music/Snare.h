#pragma once

#include "music/Instrument.h"

namespace music {

// A snare: two damped drum-head modes and a burst of filtered noise for the wires.
// Variant 1 is a ghost stroke (short and soft).
class Snare : public Instrument {
 public:
  struct Params {
    double bodyHz = 185.0;
    double bodyDecay = 0.05;
    double noiseDecay = 0.12;
    double noiseHz = 4500.0;
    double body = 0.6;
  };
  explicit Snare(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include "music/Instrument.h"

namespace music {

// A hi-hat: six square waves at clashing frequencies and noise, high-passed. Variant 0 is
// closed, 1 open, 2 a shaker (soft attack, no metal).
class HiHat : public Instrument {
 public:
  struct Params {
    double closedDecay = 0.035;
    double openDecay = 0.25;
    double tone = 7500.0;  // high-pass corner
    double metal = 0.6;
    double pitch = 1.0;  // scales the square waves
  };
  explicit HiHat(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include "music/Instrument.h"

namespace music {

// Mouth drums: variant 0 "b" (lip kick), 1 "t" (tongue hat), 2 "ts" (open hat), 3 "k" (throat
// snare), 4 "pf" (puff). Built from a falling sine for the lips and noise shaped by mouth
// resonances; `crush` gives the machine voice of a computer.
class Beatbox : public Instrument {
 public:
  struct Params {
    double pitch = 1.0;   // scales every resonance
    double length = 1.0;  // scales every decay
    int crushHold = 1;    // 1 = off
    int crushBits = 16;
  };
  explicit Beatbox(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// A robot's blip: a square that slides into its pitch, ring-modulated for a metallic edge and
// crushed to a few bits, like a toy computer's speaker.
class Blip : public Instrument {
 public:
  struct Params {
    Envelope env{0.002, 0.06, 0.4, 0.03};
    double slideFrom = 2.0;  // starting pitch ratio
    double slideTime = 0.02;
    double ring = 0.3;  // ring-modulation mix
    double ringRatio = 2.5;
    double pulseWidth = 0.3;
    int crushHold = 2;
    int crushBits = 6;
    double wobbleCents = 0.0;  // a broken robot's unsteady pitch
  };
  explicit Blip(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

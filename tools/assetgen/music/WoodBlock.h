#pragma once

#include <array>

#include "music/Instrument.h"

namespace music {

// Struck wood: a few damped modes at the inharmonic ratios of a bar or a log, excited by a
// short noise strike. The variant picks the piece (0 low log, 1 mid log, 2 block, 3 clave).
class WoodBlock : public Instrument {
 public:
  struct Params {
    std::array<double, 4> pieceHz = {190.0, 320.0, 720.0, 2300.0};
    double decay = 0.06;
    double hollow = 0.0;  // adds a lower, longer resonance: a hollow trunk
  };
  explicit WoodBlock(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include <array>

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// A drawbar organ: sines at the harmonic footages (16', 8', 4', 2 2/3', 2', 1 3/5', 1') with a
// key click. `chorusCents` detunes a second bank for a reedy, uneasy organ.
class Organ : public Instrument {
 public:
  struct Params {
    Envelope env{0.003, 0.08, 0.6, 0.05};
    std::array<double, 7> drawbars = {0.0, 1.0, 0.6, 0.3, 0.4, 0.0, 0.2};
    double click = 0.15;
    double chorusCents = 0.0;
  };
  explicit Organ(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

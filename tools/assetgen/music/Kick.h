#pragma once

#include "music/Instrument.h"

namespace music {

// A kick drum: a sine whose pitch falls fast from `startHz` to `endHz`, a click on top, and a
// little drive for punch.
class Kick : public Instrument {
 public:
  struct Params {
    double startHz = 160.0;
    double endHz = 50.0;
    double pitchDecay = 0.035;
    double decay = 0.22;
    double click = 0.25;
    double drive = 1.5;
  };
  explicit Kick(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include "music/Instrument.h"

namespace music {

// A hand clap: a few quick bursts of band-passed noise and a short room tail.
class Clap : public Instrument {
 public:
  struct Params {
    double hz = 1200.0;
    double tail = 0.12;
    int bursts = 4;
  };
  explicit Clap(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

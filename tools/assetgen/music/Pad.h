#pragma once

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// A soft, wide chord pad: many slightly detuned saws through a gentle low-pass that breathes
// with a slow LFO.
class Pad : public Instrument {
 public:
  struct Params {
    Envelope env{0.25, 0.5, 0.85, 0.5};
    int voices = 5;
    double detuneCents = 12.0;
    double cutoffHz = 1800.0;
    double q = 0.6;
    double lfoHz = 0.3;
    double lfoOctaves = 0.3;
    double triangle = 0.0;  // a rounder layer
  };
  explicit Pad(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

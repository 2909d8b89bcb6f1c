#pragma once

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// An analogue-style bass or pluck: detuned saws and a square through a resonant low-pass whose
// cutoff jumps up at the attack and falls back (a pluck), optionally wobbled by an LFO.
class SynthBass : public Instrument {
 public:
  struct Params {
    Envelope env{0.004, 0.25, 0.5, 0.06};
    double saw = 1.0;
    double square = 0.0;
    double sub = 0.4;  // sine an octave down
    double detuneCents = 7.0;
    double cutoffHz = 300.0;
    double envOctaves = 3.0;  // how far the cutoff jumps at the attack
    double filterDecay = 0.12;
    double q = 1.2;
    double lfoHz = 0.0;
    double lfoOctaves = 0.0;
    double drive = 1.2;
  };
  explicit SynthBass(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// A lead synthesiser: a stack of detuned saws plus a pulse through a low-pass that opens at the
// attack, with vibrato that fades in as the note is held.
class Lead : public Instrument {
 public:
  struct Params {
    Envelope env{0.01, 0.2, 0.75, 0.12};
    int voices = 3;
    double detuneCents = 9.0;
    double pulse = 0.3;
    double cutoffHz = 2500.0;
    double envOctaves = 1.5;
    double filterDecay = 0.15;
    double q = 0.9;
    double vibratoHz = 5.5;
    double vibratoCents = 18.0;
    double vibratoDelay = 0.15;
    double sine = 0.0;  // a pure sine blended in (a theremin's tone)
  };
  explicit Lead(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

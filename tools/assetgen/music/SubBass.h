#pragma once

#include "music/Envelope.h"
#include "music/Instrument.h"

namespace music {

// A deep bass: a sine with a touch of its octave and gentle saturation, so it is heard on
// small speakers too. `beat` detunes a second sine for a slow, uneasy throb.
class SubBass : public Instrument {
 public:
  struct Params {
    Envelope env{0.006, 0.3, 0.8, 0.08};
    double octave = 0.25;  // level of the second harmonic
    double drive = 1.6;
    double beatHz = 0.0;
    double growl = 0.0;  // a low-passed saw under the sine
  };
  explicit SubBass(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

#include <array>

#include "music/Instrument.h"

namespace music {

// A tuned bar struck by a mallet (marimba, kalimba): a few modes at fixed ratios, the upper
// ones dying faster, and a soft thump at the strike.
class Mallet : public Instrument {
 public:
  struct Params {
    std::array<double, 3> ratios = {1.0, 3.99, 9.9};
    std::array<double, 3> levels = {1.0, 0.3, 0.08};
    double decay = 0.35;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;
  };
  explicit Mallet(const Params& p) : p_(p) {}
  std::vector<float> Render(const NoteEvent& note) const override;

 private:
  Params p_;
};

}  // namespace music

#pragma once

namespace music {

// A topology-preserving state-variable filter (trapezoidal integration): stable while its
// cutoff and resonance move every sample, with low-, band- and high-pass outputs at once.
class StateVariableFilter {
 public:
  struct Outputs {
    float low;
    float band;
    float high;
  };

  // q: 0.5 is gentle, higher rings. The band output has unit gain at the cutoff.
  void Set(double cutoffHz, double q, double sampleRate);
  Outputs Process(float in);
  float Low(float in) { return Process(in).low; }
  float Band(float in) { return Process(in).band; }
  float High(float in) { return Process(in).high; }

 private:
  double g_ = 0.1, k_ = 2.0, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace music

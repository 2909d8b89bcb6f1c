/*
 * Computes filter coefficients in one step and runs samples through two integrator states in
 * another. Retuning leaves those states alone, so the cutoff can move in mid-signal.
 */
#include "music/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace music {

void StateVariableFilter::Set(double cutoffHz, double q, double sampleRate) {
  // The tangent grows without bound towards half the sample rate, so the cutoff stops at 0.45 of
  // it, 19845 Hz at 44100.
  const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  g_ = std::tan(std::numbers::pi * fc / sampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float in) {
  const double v0 = in;
  const double v3 = v0 - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both states update only after v1 and v2 have been computed from the old ones.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  const double band = v1 * k_;  // unit gain at the cutoff
  return {static_cast<float>(v2), static_cast<float>(band), static_cast<float>(v0 - k_ * v1 - v2)};
}

}  // namespace music

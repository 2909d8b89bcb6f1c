#include "music/Oscillator.h"

#include <cmath>
#include <numbers>

#include "music/Sine.h"

namespace music {

namespace {
// The polyBLEP residual that smooths a unit step at phase 0 over one sample each side.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

float Oscillator::Next(double hz, double sampleRate, double pulseWidth) {
  const double dt = std::fmin(hz / sampleRate, 0.5);
  double value = 0.0;
  switch (wave_) {
    case Wave::Sine:
      value = Sine(phase_);
      break;
    case Wave::Saw:
      value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::Square:
    case Wave::Triangle: {
      double second = phase_ + (1.0 - pulseWidth);
      second -= std::floor(second);
      value = (phase_ < pulseWidth ? 1.0 : -1.0) + PolyBlep(phase_, dt) - PolyBlep(second, dt);
      if (wave_ == Wave::Triangle) {
        // A leaky integral of the band-limited square is a band-limited triangle.
        triangleState_ = static_cast<float>(dt * 4.0 * value + (1.0 - dt * 0.05) * triangleState_);
        value = triangleState_;
      }
      break;
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return static_cast<float>(value);
}

}  // namespace music

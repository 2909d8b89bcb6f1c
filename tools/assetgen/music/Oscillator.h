#pragma once

namespace music {

// A phase-accumulating oscillator. Saw and square are band-limited with polyBLEP corrections,
// so bright waves at high pitches do not alias audibly.
class Oscillator {
 public:
  enum class Wave { Sine, Saw, Square, Triangle };

  explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0) : wave_(wave), phase_(phase) {}

  // One sample at `hz`, then the phase advances; `pulseWidth` shapes the square.
  float Next(double hz, double sampleRate, double pulseWidth = 0.5);
  double phase() const { return phase_; }

 private:
  Wave wave_;
  double phase_;
  float triangleState_ = 0.0f;
};

}  // namespace music

#pragma once

namespace music {

// Attack, decay, sustain, release. The gate is the note's length; the release starts at the
// gate's end from wherever the envelope then is. Times in seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;

  double At(double t, double gate) const;
  // Where the envelope has died away for a note of this gate.
  double Length(double gate) const { return gate + release; }
};

}  // namespace music

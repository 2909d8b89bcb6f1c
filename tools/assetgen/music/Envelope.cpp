#include "music/Envelope.h"

#include <algorithm>
#include <cmath>

namespace music {

namespace {
double Held(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  const double d = t - e.attack;
  // Exponential decay towards the sustain level; about 99% there after `decay`.
  return e.sustain + (1.0 - e.sustain) * std::exp(-4.6 * d / std::max(e.decay, 1e-4));
}
}  // namespace

double Envelope::At(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t < gate) return Held(*this, t);
  const double r = t - gate;
  if (r >= release) return 0.0;
  // A raised-cosine release reaches exactly zero, so tails never end in a click.
  return Held(*this, gate) * 0.5 * (1.0 + std::cos(3.14159265358979 * r / release));
}

}  // namespace music

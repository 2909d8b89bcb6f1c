#pragma once

#include <cstdint>
#include <vector>

namespace effects {

// Small building blocks of the interface sounds, all mono at the song rate.
class EffectSynth {
 public:
  // A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glide` seconds, with
  // an exponential decay of time constant `decay`; `length` seconds long.
  static std::vector<float> Chirp(double fromHz, double toHz, double glide, double decay, double length);
  // Noise through a band-pass whose centre glides from `fromHz` to `toHz`, shaped by a rise of
  // `attack` seconds and a fall to the end.
  static std::vector<float> Whoosh(double fromHz, double toHz, double attack, double length, uint64_t seed);
  // A struck wooden bar (two modes and a thump) at `hz`.
  static std::vector<float> Knock(double hz, double decay, uint64_t seed);
  // A bell note by frequency modulation at `hz`.
  static std::vector<float> Bell(double hz, double decay, double ratio, double index);
  // A soft rounded square tone ("boop") through a low-pass, for refusals.
  static std::vector<float> Boop(double hz, double length);

  // Adds `src` into `dst` from `at` seconds on, times `gain` (the buffer grows as needed).
  static void Mix(std::vector<float>& dst, const std::vector<float>& src, double at, float gain);
};

}  // namespace effects

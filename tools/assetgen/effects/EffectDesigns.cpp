#include "effects/EffectDesigns.h"

#include <algorithm>

#include "effects/EffectSynth.h"

namespace effects {

namespace {

// Pitches in C major, so the sounds sit with the band.
constexpr double kC3 = 130.81, kE3 = 164.81, kG3 = 196.00, kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;

using Mono = std::vector<float>;

music::StereoBuffer Stereo(const Mono& mono, float pan = 0.0f) {
  music::StereoBuffer out(mono.size());
  out.AddMono(mono, 0, 1.0f, pan);
  return out;
}

// A press on a pad item: a light high knock, as a finger picks up a wooden tile.
music::StereoBuffer PadPress() {
  Mono s = EffectSynth::Knock(kG5 * 2.0, 0.035, 11);
  EffectSynth::Mix(s, EffectSynth::Chirp(420.0, 620.0, 0.03, 0.025, 0.08), 0.0, 0.35f);
  return Stereo(s);
}

// The item let go over the pad: the same knock a fifth lower, softer.
music::StereoBuffer PadLift() {
  Mono s = EffectSynth::Knock(kC5 * 2.0, 0.03, 12);
  EffectSynth::Mix(s, EffectSynth::Chirp(600.0, 380.0, 0.04, 0.025, 0.08), 0.0, 0.3f);
  return Stereo(s);
}

// A character lands on a cell: a round bubble pop with a sparkle.
music::StereoBuffer Pop() {
  Mono s = EffectSynth::Chirp(260.0, 980.0, 0.045, 0.06, 0.22);
  EffectSynth::Mix(s, EffectSynth::Bell(kE6, 0.06, 2.0, 1.2), 0.03, 0.25f);
  return Stereo(s);
}

// A character is sent back to the pad: a falling slide with a breath of air.
music::StereoBuffer SendBack() {
  Mono s = EffectSynth::Chirp(900.0, 240.0, 0.2, 0.12, 0.32);
  EffectSynth::Mix(s, EffectSynth::Whoosh(3000.0, 900.0, 0.05, 0.25, 21), 0.0, 0.6f);
  return Stereo(s);
}

// A drop that is refused: two soft low "boops", the second lower.
music::StereoBuffer Refuse() {
  Mono s = EffectSynth::Boop(kG3, 0.07);
  EffectSynth::Mix(s, EffectSynth::Boop(kE3, 0.1), 0.11, 1.0f);
  return Stereo(s);
}

// The stage is cleared: a falling marimba run and a sweep down.
music::StereoBuffer Restart() {
  Mono s = EffectSynth::Knock(kG5, 0.12, 31);
  EffectSynth::Mix(s, EffectSynth::Knock(kE5, 0.12, 32), 0.08, 0.9f);
  EffectSynth::Mix(s, EffectSynth::Knock(kC5, 0.18, 33), 0.16, 0.9f);
  EffectSynth::Mix(s, EffectSynth::Whoosh(2500.0, 400.0, 0.1, 0.45, 34), 0.0, 0.8f);
  return Stereo(s);
}

// The cute/scary switch flips: a whoosh across and a bell that rises a fifth.
music::StereoBuffer Switch() {
  Mono s = EffectSynth::Whoosh(600.0, 4000.0, 0.18, 0.35, 41);
  EffectSynth::Mix(s, EffectSynth::Bell(kC5, 0.12, 3.5, 2.0), 0.05, 0.5f);
  EffectSynth::Mix(s, EffectSynth::Bell(kG5, 0.15, 3.5, 2.0), 0.14, 0.5f);
  music::StereoBuffer out(s.size());
  out.AddMono(s, 0, 0.7f, -0.3f);
  out.AddMono(EffectSynth::Whoosh(4000.0, 600.0, 0.18, 0.35, 42), 0, 0.5f, 0.3f);
  return out;
}

// Any button: a short dry tick.
music::StereoBuffer Click() { return Stereo(EffectSynth::Knock(kC6 * 1.5, 0.018, 51)); }

// A dialog opens: two bell notes going up.
music::StereoBuffer DialogOpen() {
  Mono s = EffectSynth::Bell(kC6, 0.08, 2.0, 1.5);
  EffectSynth::Mix(s, EffectSynth::Bell(kG6, 0.1, 2.0, 1.5), 0.07, 0.8f);
  return Stereo(s);
}

// A dialog closes: the same two notes going down.
music::StereoBuffer DialogClose() {
  Mono s = EffectSynth::Bell(kG5, 0.08, 2.0, 1.5);
  EffectSynth::Mix(s, EffectSynth::Bell(kC5, 0.1, 2.0, 1.5), 0.07, 0.8f);
  return Stereo(s);
}

// A locked item is tapped: a dull metal clunk, like a padlock that holds.
music::StereoBuffer Locked() {
  Mono s = EffectSynth::Bell(kC3 * 2.0, 0.07, 1.41, 3.0);
  EffectSynth::Mix(s, EffectSynth::Knock(kC3, 0.06, 61), 0.0, 0.8f);
  EffectSynth::Mix(s, EffectSynth::Bell(kC3 * 2.0, 0.06, 1.41, 3.0), 0.09, 0.6f);
  return Stereo(s);
}

// A cube block slides out: a quick rising whoosh after a light knock.
music::StereoBuffer BlockSlide() {
  Mono s = EffectSynth::Knock(kE5, 0.03, 75);
  EffectSynth::Mix(s, EffectSynth::Whoosh(700.0, 3200.0, 0.08, 0.3, 76), 0.0, 0.7f);
  return Stereo(s);
}

// A block bumps into another and comes back: a dull double knock.
music::StereoBuffer BlockBump() {
  Mono s = EffectSynth::Knock(kG3 * 2.0, 0.05, 81);
  EffectSynth::Mix(s, EffectSynth::Knock(kE3 * 2.0, 0.06, 82), 0.07, 0.7f);
  return Stereo(s);
}

// The last block is gone: a rising major arpeggio of bells with a shimmer on top.
music::StereoBuffer CubeSolved() {
  Mono s = EffectSynth::Bell(kC5, 0.1, 2.0, 1.2);
  EffectSynth::Mix(s, EffectSynth::Bell(kE5, 0.1, 2.0, 1.2), 0.08, 0.9f);
  EffectSynth::Mix(s, EffectSynth::Bell(kG5, 0.12, 2.0, 1.2), 0.16, 0.9f);
  EffectSynth::Mix(s, EffectSynth::Bell(kC6, 0.16, 2.0, 1.4), 0.24, 1.0f);
  EffectSynth::Mix(s, EffectSynth::Whoosh(2000.0, 7000.0, 0.15, 0.45, 91), 0.22, 0.3f);
  music::StereoBuffer out(s.size() + 44100);  // room for the late shimmer; the tail is trimmed
  out.AddMono(s, 0, 0.8f, -0.15f);
  out.AddMono(EffectSynth::Bell(kG6, 0.14, 3.5, 1.0), static_cast<size_t>(0.32 * 44100), 0.35f, 0.4f);
  return out;
}

// Sorting: a run of creatures is picked up: a quick rising blip, like a cork leaving a bottle.
music::StereoBuffer TibbleLift() {
  Mono s = EffectSynth::Chirp(380.0, 760.0, 0.05, 0.05, 0.14);
  EffectSynth::Mix(s, EffectSynth::Knock(kG5 * 2.0, 0.02, 71), 0.0, 0.4f);
  return Stereo(s);
}

// Sorting: the run lands in a container: a soft wooden plop with a falling blip.
music::StereoBuffer TibbleLand() {
  Mono s = EffectSynth::Knock(kE5, 0.05, 72);
  EffectSynth::Mix(s, EffectSynth::Chirp(700.0, 330.0, 0.05, 0.05, 0.14), 0.01, 0.6f);
  return Stereo(s);
}

// Sorting: a container is full of one kind: a bright major triad of bells, one after another.
music::StereoBuffer ContainerFull() {
  Mono s = EffectSynth::Bell(kC6, 0.16, 2.0, 1.2);
  EffectSynth::Mix(s, EffectSynth::Bell(kE6, 0.16, 2.0, 1.2), 0.06, 0.8f);
  EffectSynth::Mix(s, EffectSynth::Bell(kG6, 0.22, 2.0, 1.2), 0.12, 0.8f);
  return Stereo(s);
}

// Sorting: the level is won: a rising fanfare of bells over a sweep, spread across the sides.
music::StereoBuffer LevelWon() {
  Mono s = EffectSynth::Bell(kC5, 0.1, 2.0, 1.5);
  EffectSynth::Mix(s, EffectSynth::Bell(kE5, 0.1, 2.0, 1.5), 0.09, 0.8f);
  EffectSynth::Mix(s, EffectSynth::Bell(kG5, 0.11, 2.0, 1.5), 0.18, 0.8f);
  EffectSynth::Mix(s, EffectSynth::Bell(kC6, 0.14, 2.0, 1.5), 0.27, 0.9f);
  const Mono sweep = EffectSynth::Whoosh(500.0, 3500.0, 0.25, 0.5, 73);
  music::StereoBuffer out(std::max(s.size(), sweep.size()));
  out.AddMono(s, 0, 0.8f, -0.25f);
  out.AddMono(sweep, 0, 0.35f, 0.25f);
  return out;
}

// A take starts: a short bright bell that rises a major third, like a light going on.
music::StereoBuffer RecordStart() {
  Mono s = EffectSynth::Bell(kC6, 0.05, 1.0, 0.8);
  EffectSynth::Mix(s, EffectSynth::Bell(kE6, 0.07, 1.0, 0.8), 0.06, 0.9f);
  return Stereo(s);
}

// A take ends and is kept: the same bell falling back, and a soft knock to close it.
music::StereoBuffer RecordStop() {
  Mono s = EffectSynth::Bell(kE6, 0.05, 1.0, 0.8);
  EffectSynth::Mix(s, EffectSynth::Bell(kC6, 0.08, 1.0, 0.8), 0.06, 0.9f);
  EffectSynth::Mix(s, EffectSynth::Knock(kC5, 0.04, 81), 0.06, 0.4f);
  return Stereo(s);
}

}  // namespace

const std::vector<EffectDesign>& AllEffects() {
  static const std::vector<EffectDesign> effects = {
      {"PadPress", PadPress},
      {"PadLift", PadLift},
      {"Pop", Pop},
      {"SendBack", SendBack},
      {"Refuse", Refuse},
      {"Restart", Restart},
      {"Switch", Switch},
      {"Click", Click},
      {"DialogOpen", DialogOpen},
      {"DialogClose", DialogClose},
      {"Locked", Locked},
      {"TibbleLift", TibbleLift},
      {"TibbleLand", TibbleLand},
      {"ContainerFull", ContainerFull},
      {"LevelWon", LevelWon},
      {"BlockSlide", BlockSlide},
      {"BlockBump", BlockBump},
      {"CubeSolved", CubeSolved},
      {"RecordStart", RecordStart},
      {"RecordStop", RecordStop},
  };
  return effects;
}

}  // namespace effects

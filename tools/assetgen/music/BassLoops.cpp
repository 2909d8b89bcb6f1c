/*
 * Builds the loop designs of the bass and effects role, each in a cute and a scary variant. Every
 * builder starts from Bass, which fills in the shared settings, then writes notes into a Score
 * over four chords of two beats each, picks instrument parameters by side, and pushes tracks that
 * join the two. Nothing is rendered here; the result only describes the loop. Note pitches are
 * scale steps above a chord root, so + 2 is the third, + 4 the fifth and + 7 the octave.
 */
#include "music/BassLoops.h"

#include <memory>

#include "music/Blip.h"
#include "music/Droplet.h"
#include "music/Score.h"
#include "music/SubBass.h"
#include "music/SynthBass.h"

namespace music {

namespace {
// Chord roots an octave apart at most: the bass walks C A F G (cute) or A F D E (scary) down.
constexpr int kLowRoots[4] = {0, -2, -4, -3};

// Fills in what the loops of this group share. Reverb and echo are set here, so a builder that
// wants other values must assign them after this call, as BlueLoop does.
LoopDesign Bass(Side side, const char* kind, const char* instrument) {
  LoopDesign d;
  d.kind = kind;
  d.side = side;
  d.role = Role::BassAndEffects;
  d.instrument = instrument;
  d.reverb = side == Side::Cute ? ReverbSettings{0.45, 0.5, 0.01, 0.8} : ReverbSettings{0.85, 0.35, 0.03, 1.0};
  // Echo times are counted in beats, so the repeats stay on the rhythm if the side's tempo
  // changes: three quarters of a beat for cute, one and a half for scary.
  const double beat = Song::For(side).secondsPerBeat();
  d.echo =
      side == Side::Cute ? EchoSettings{0.75 * beat, 0.35, 3500.0, true} : EchoSettings{1.5 * beat, 0.5, 2000.0, true};
  return d;
}
}  // namespace

LoopDesign BlackLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Bass(side, "Black", cute ? "deep sub bass on the chord roots" : "throbbing sub drone");
  Score s(side, 2);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    const int root = kLowRoots[c];
    if (cute) {
      // The root sounds until beat 1.25 and the octave from 1.5 to 1.9, so each chord has a short
      // gap before the next one.
      s.Add(at, 1.25, root).Add(at + 1.5, 0.4, root + 7, 0.7f);
    } else {
      // One long note per chord; the 0.1 beat left over separates it from the next root.
      s.Add(at, 1.9, root);
    }
  }
  SubBass::Params p;
  if (cute) {
    p.octave = 0.3;
    p.drive = 1.8;
  } else {
    p.env = {0.04, 0.6, 0.85, 0.15};
    p.beatHz = 0.7;
    p.growl = 0.35;
    p.drive = 2.2;
  }
  d.tracks.push_back({std::make_shared<SubBass>(p), s.Take(), true, 1.0f, 0.0f, cute ? 0.0f : 0.1f, 0.0f});
  return d;
}

LoopDesign BrownLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Bass(side, "Brown", cute ? "round plucked bass, bouncing octaves" : "slow squelchy bass");
  Score s(side, 3);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    const int r = kLowRoots[c];
    // root, octave, fifth, octave: every one a tone of the chord
    s.Add(at, 0.4, r).Add(at + 0.5, 0.3, r + 7, 0.7f).Add(at + 1.0, 0.4, r + 4, 0.85f).Add(at + 1.5, 0.3, r + 7, 0.7f);
  }
  SynthBass::Params p;
  // Each side sets only the parameters it needs, and the others keep the defaults of SynthBass:
  // cute leaves the detune and drive alone, scary the saw, square and sub levels.
  if (cute) {
    p.env = {0.003, 0.15, 0.35, 0.05};
    p.saw = 0.3;
    p.square = 0.6;
    p.sub = 0.3;
    p.cutoffHz = 250.0;
    p.envOctaves = 3.0;
    p.filterDecay = 0.09;
    p.q = 1.5;
  } else {
    p.env = {0.01, 0.3, 0.6, 0.1};
    p.detuneCents = 20.0;
    p.cutoffHz = 150.0;
    p.envOctaves = 2.2;
    p.filterDecay = 0.2;
    p.q = 3.0;
    p.drive = 2.0;
  }
  d.tracks.push_back({std::make_shared<SynthBass>(p), s.Take(), true, 1.0f, 0.0f, cute ? 0.05f : 0.2f, 0.0f});
  return d;
}

LoopDesign PurpleLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Bass(side, "Purple", cute ? "wobbling synth riff" : "detuned slow-wobble synth");
  Score s(side, 3);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    // The riff follows the score's common roots rather than kLowRoots, which the Black and Brown
    // loops use.
    const int r = Score::kRoots[c];
    s.Add(at, 0.5, r).Add(at + 0.75, 0.25, r + 4, 0.8f).Add(at + 1.25, 0.5, r + 2, 0.9f);
  }
  // Beats per second, so the wobble follows the tempo: 120 bpm would give 2.0, hence 4 Hz for cute
  // and 2 Hz for scary.
  const double beatHz = Song::For(side).bpm() / 60.0;
  SynthBass::Params p;
  p.env = {0.005, 0.2, 0.8, 0.06};
  p.saw = 0.7;
  p.square = 0.4;
  p.sub = 0.0;
  p.q = 4.0;
  if (cute) {
    p.cutoffHz = 500.0;
    p.envOctaves = 1.0;
    p.lfoHz = 2.0 * beatHz;  // an eighth-note wobble
    p.lfoOctaves = 1.8;
  } else {
    p.detuneCents = 25.0;
    p.cutoffHz = 320.0;
    p.envOctaves = 0.8;
    p.lfoHz = beatHz;
    p.lfoOctaves = 1.5;
  }
  d.tracks.push_back(
      {std::make_shared<SynthBass>(p), s.Take(), true, 1.0f, -0.1f, cute ? 0.1f : 0.3f, cute ? 0.1f : 0.2f});
  return d;
}

LoopDesign FunBotLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Bass(side, "FunBot", cute ? "robot blips" : "malfunctioning robot blips");
  Score s(side, 5);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    const int r = Score::kRoots[c];
    // Even and odd chords get different rhythms, which makes a phrase of two chords that is heard
    // twice over changing roots. All the blips fall off the chord's first beat.
    if (c % 2 == 0) {
      s.Add(at + 0.5, 0.12, r + 2, 0.8f, 0, -0.4f).Add(at + 0.75, 0.12, r + 4, 0.9f, 0, 0.4f);
      s.Add(at + 1.5, 0.2, r + 7, 1.0f);
    } else {
      s.Add(at + 0.25, 0.12, r + 4, 0.8f, 0, 0.4f).Add(at + 1.25, 0.12, r + 2, 0.8f, 0, -0.4f);
      s.Add(at + 1.5, 0.12, r, 0.7f).Add(at + 1.75, 0.12, r + 4, 0.9f);
    }
  }
  Blip::Params p;
  // The cute side uses the defaults of Blip unchanged, so changing those defaults alters the cute
  // loop and whatever the scary branch does not set.
  if (!cute) {
    p.slideFrom = 0.6;
    p.slideTime = 0.04;
    p.ring = 0.6;
    p.ringRatio = 1.41;
    p.crushHold = 3;
    p.crushBits = 4;
    p.wobbleCents = 40.0;
    p.env = {0.002, 0.1, 0.5, 0.05};
  }
  d.tracks.push_back({std::make_shared<Blip>(p), s.Take(), true, 1.0f, 0.0f, cute ? 0.1f : 0.35f, cute ? 0.25f : 0.4f});
  return d;
}

LoopDesign BlueLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Bass(side, "Blue", cute ? "water drops with echoes, a swoosh into the loop" : "cave drips and wind");
  Score drops(side, 5), sweep(side, 0);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    const int r = Score::kRoots[c];
    drops.Add(at + 0.25, 0.1, r + 4, 0.9f, 0, -0.3f).Add(at + 1.0, 0.1, r + 2, 0.7f, 0, 0.3f);
    // The last chord drops its third note, at beat 7.5, so the end of the sweep is left clear.
    if (c != 3) drops.Add(at + 1.5, 0.1, r + 7, 0.8f);
  }
  // Starts at beat 6 and lasts 2 beats, ending with the fourth chord at beat 8, where the loop
  // starts again.
  sweep.Hit(6.0, 1, cute ? 0.5f : 0.7f, 2.0);
  Droplet::Params p =
      cute ? Droplet::Params{0.8, 0.012, 0.07, 300.0, 6000.0} : Droplet::Params{1.0, 0.02, 0.12, 150.0, 1800.0};
  // Both tracks share this one instrument, so a change to its parameters is heard in the drops and
  // in the sweep.
  auto water = std::make_shared<Droplet>(p);
  d.tracks.push_back({water, drops.Take(), true, 1.0f, 0.0f, cute ? 0.2f : 0.6f, cute ? 0.45f : 0.5f});
  d.tracks.push_back({water, sweep.Take(), false, 0.5f, 0.0f, 0.3f, 0.0f});
  // Replaces the scary reverb that Bass set, so it has to stay after that call.
  if (!cute) d.reverb = {1.0, 0.5, 0.05, 1.0};
  return d;
}

}  // namespace music

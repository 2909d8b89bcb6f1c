/*
 * Composes five loop designs as plain data, without rendering sound. Each public function starts
 * from the settings Melody gives, writes its notes into a Score, adjusts the instrument's
 * parameters for the side and pushes a single track holding both. Apart from the lead hook, the
 * notes come from a loop over four chords placed two beats apart, so those parts change harmony
 * together. Many parameters are set for one side only and otherwise keep the instrument's
 * defaults.
 */
#include "music/MelodyLoops.h"

#include <array>
#include <memory>

#include "music/FmBell.h"
#include "music/Lead.h"
#include "music/Mallet.h"
#include "music/Organ.h"
#include "music/Pad.h"
#include "music/Score.h"

namespace music {

namespace {
LoopDesign Melody(Side side, const char* kind, const char* instrument) {
  LoopDesign d;
  d.kind = kind;
  d.side = side;
  d.role = Role::MelodiesAndChords;
  d.instrument = instrument;
  d.reverb = side == Side::Cute ? ReverbSettings{0.55, 0.45, 0.015, 1.0} : ReverbSettings{0.9, 0.3, 0.03, 1.0};
  const double beat = Song::For(side).secondsPerBeat();
  // The echo time is three quarters of a beat at the side's own tempo, so repeats stay in rhythm:
  // a beat of 0.5 s would give 0.375 s.
  d.echo =
      side == Side::Cute ? EchoSettings{0.75 * beat, 0.3, 4000.0, true} : EchoSettings{0.75 * beat, 0.45, 2500.0, true};
  return d;
}

// Chord voicings in degrees, close to each other so the chords move smoothly.
constexpr std::array<std::array<int, 3>, 4> kMidVoicing = {{{0, 2, 4}, {-2, 0, 2}, {-2, 0, 3}, {-1, 1, 4}}};
// Each row is one chord in absolute degrees, so Score::kRoots must not be added. No voice moves
// more than two degrees between rows, and going from the last row back to the first takes at most
// one.
constexpr std::array<std::array<int, 3>, 4> kHighVoicing = {{{4, 7, 9}, {5, 7, 9}, {5, 7, 10}, {4, 6, 8}}};
}  // namespace

LoopDesign SunLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Melody(side, "Sun", cute ? "bright supersaw lead, the hook" : "eerie theremin-like lead");
  // The hook sits in the first half of each bar; the sung answers (Pink) fill the second.
  Score s(side, 5);
  s.Add(0, 0.5, 4).Add(0.5, 0.5, 2, 0.8f).Add(1, 0.25, 4, 0.9f).Add(1.25, 0.25, 5, 0.8f).Add(1.5, 0.5, 7);
  s.Add(4, 0.5, 5).Add(4.5, 0.5, 3, 0.8f).Add(5, 0.5, 2, 0.9f).Add(5.5, 0.5, 1, 0.8f).Add(6, 0.5, 4);
  Lead::Params p;
  if (!cute) {
    p.voices = 2;
    // With two voices the spread in Lead::Render is -1 and 1, so 25 cents sets the saws 50 cents
    // apart and they beat audibly.
    p.detuneCents = 25.0;
    p.pulse = 0.1;
    p.cutoffHz = 1100.0;
    p.envOctaves = 0.8;
    p.vibratoHz = 6.0;
    p.vibratoCents = 35.0;
    p.vibratoDelay = 0.05;
    p.sine = 0.7;
    p.env = {0.06, 0.3, 0.8, 0.3};
  }
  d.tracks.push_back({std::make_shared<Lead>(p), s.Take(), true, 1.0f, 0.1f, cute ? 0.2f : 0.45f, cute ? 0.15f : 0.3f});
  return d;
}

LoopDesign GoldLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Melody(side, "Gold", cute ? "glittering FM bells" : "out-of-tune music box");
  Score s(side, 5);
  for (int c = 0; c < 4; ++c) {
    const int r = Score::kRoots[c];
    const double at = 2.0 * c;
    // Three falling notes per chord, at 0, 0.75 and 1.5 beats. The last one ends exactly where the
    // next chord starts: for the second chord, 3.5 + 0.5 = 4.
    s.Add(at, 0.5, r + 7, 1.0f, 0, 0.2f).Add(at + 0.75, 0.5, r + 4, 0.7f, 0, -0.2f).Add(at + 1.5, 0.5, r + 2, 0.8f);
  }
  FmBell::Params p;
  if (cute) {
    p.ratio = 3.5;
    p.index = 2.5;
    p.indexDecay = 0.2;
    p.decay = 0.8;
  } else {
    p.ratio = 4.0;
    p.index = 1.5;
    p.indexDecay = 0.3;
    p.decay = 1.2;
    p.detuneCents = 18.0;
    p.tremoloHz = 4.5;
    p.tremoloDepth = 0.3;
  }
  d.tracks.push_back(
      {std::make_shared<FmBell>(p), s.Take(), true, 1.0f, 0.0f, cute ? 0.25f : 0.5f, cute ? 0.2f : 0.3f});
  return d;
}

LoopDesign YellowLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Melody(side, "Yellow", cute ? "marimba arpeggio in eighths" : "dark kalimba arpeggio with tremolo");
  Score s(side, 4);
  for (int c = 0; c < 4; ++c) {
    const int r = Score::kRoots[c];
    const double at = 2.0 * c;
    const std::array<int, 4> up = {r, r + 2, r + 4, r + 7};
    const std::array<int, 4> down = {r + 7, r + 4, r + 2, r + 4};
    const std::array<int, 4>& line = c < 2 ? up : down;
    // The first of each four notes is accented. The 0.45 beats do not cut the ringing, because
    // Mallet::Render takes its length from the decay alone.
    for (int i = 0; i < 4; ++i) s.Add(at + 0.5 * i, 0.45, line[static_cast<size_t>(i)], i == 0 ? 1.0f : 0.75f);
  }
  Mallet::Params p;
  if (!cute) {
    p.ratios = {1.0, 3.0, 6.2};
    p.levels = {1.0, 0.25, 0.05};
    p.decay = 0.6;
    p.tremoloHz = 5.0;
    p.tremoloDepth = 0.4;
  }
  d.tracks.push_back(
      {std::make_shared<Mallet>(p), s.Take(), true, 1.0f, -0.2f, cute ? 0.15f : 0.4f, cute ? 0.0f : 0.25f});
  return d;
}

LoopDesign SkyLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Melody(side, "Sky", cute ? "airy chord pad" : "dark string pad");
  Score s(side, 4);
  for (int c = 0; c < 4; ++c) {
    for (size_t v = 0; v < 3; ++v) {
      // The three voices are held until the next chord begins and are spread over the stereo field
      // at -0.4, 0 and 0.4.
      s.Add(2.0 * c, 2.0, kMidVoicing[static_cast<size_t>(c)][v], 0.8f, 0, -0.4f + 0.4f * static_cast<float>(v));
    }
  }
  Pad::Params p;
  if (cute) {
    p.env = {0.2, 0.5, 0.85, 0.4};
    p.cutoffHz = 1600.0;
  } else {
    p.env = {0.45, 0.8, 0.8, 0.9};
    p.voices = 6;
    p.detuneCents = 22.0;
    p.cutoffHz = 700.0;
    p.lfoHz = 0.15;
    p.triangle = 0.3;
  }
  d.tracks.push_back({std::make_shared<Pad>(p), s.Take(), true, 1.0f, 0.0f, cute ? 0.3f : 0.6f, 0.0f});
  return d;
}

LoopDesign LimeLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Melody(side, "Lime", cute ? "offbeat organ stabs" : "wheezing reed-organ stabs");
  Score s(side, 4);
  for (int c = 0; c < 4; ++c) {
    const double at = 2.0 * c;
    // Both stabs avoid the beat: the second chord, starting at 2, plays at 2.5 and 3.5.
    for (double off : {0.5, 1.5}) {
      for (int v : kHighVoicing[static_cast<size_t>(c)])
        s.Add(at + off, cute ? 0.22 : 0.35, v, off == 0.5 ? 0.9f : 0.8f);
    }
    // The second and fourth chords get a quieter pickup at beats 3.75 and 7.75. On the Cute side
    // the stab before it has ended by then, at 1.5 + 0.22 = 1.72 beats into the chord.
    if (c % 2 == 1) {
      for (int v : kHighVoicing[static_cast<size_t>(c)]) s.Add(at + 1.75, 0.15, v, 0.55f);
    }
  }
  Organ::Params p;
  if (cute) {
    p.drawbars = {0.0, 1.0, 0.8, 0.5, 0.6, 0.0, 0.4};
    p.click = 0.2;
    p.env = {0.002, 0.1, 0.35, 0.04};
  } else {
    p.drawbars = {0.6, 1.0, 0.3, 0.5, 0.1, 0.3, 0.0};
    p.chorusCents = 15.0;
    p.click = 0.05;
    p.env = {0.02, 0.2, 0.5, 0.15};
  }
  d.tracks.push_back({std::make_shared<Organ>(p), s.Take(), true, 0.7f, 0.25f, cute ? 0.15f : 0.45f, 0.0f});
  return d;
}

}  // namespace music

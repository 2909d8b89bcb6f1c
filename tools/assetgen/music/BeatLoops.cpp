/*
 * Composes five drum loops as hits on an eight-beat grid, with a pattern or sound that depends on
 * the side. Every loop starts from Beat(), which fills in the fields they share, then writes its
 * hits into a Score, picks the instrument's parameters and pairs the two in a track. Positions are
 * in beats and stay below 8; the small integer after the position selects the instrument's
 * variant.
 */
#include "music/BeatLoops.h"

#include <memory>

#include "music/Beatbox.h"
#include "music/Clap.h"
#include "music/HiHat.h"
#include "music/Kick.h"
#include "music/Score.h"
#include "music/Snare.h"
#include "music/WoodBlock.h"

namespace music {

namespace {
// The reverb depends on the side alone, so the five loops of a side get the same settings. Tracks
// are left for the caller to add.
LoopDesign Beat(Side side, const char* kind, const char* instrument) {
  LoopDesign d;
  d.kind = kind;
  d.side = side;
  d.role = Role::Beats;
  d.instrument = instrument;
  d.reverb = side == Side::Cute ? ReverbSettings{0.4, 0.5, 0.005, 0.8} : ReverbSettings{0.85, 0.3, 0.02, 1.0};
  return d;
}
}  // namespace

LoopDesign RedLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Beat(side, "Red", cute ? "punchy kick drum, four on the floor" : "deep distorted half-time kick");
  Score s(side, 0);
  if (cute) {
    // Even beats are struck at 1.0 and odd ones at 0.85, so the steady pulse still leans on beats
    // 0, 2, 4 and 6.
    for (int b = 0; b < 8; ++b) s.Hit(b, 0, b % 2 == 0 ? 1.0f : 0.85f);
    // Two softer pickups off the beat: 3.5 leads into beat 4 and 6.75 into beat 7.
    s.Hit(3.5, 0, 0.45f).Hit(6.75, 0, 0.5f);
  } else {
    // The figure at 0 and 1.5 returns four beats later at 4 and 5.5; the fading hits at 6.5 and
    // 7.25 then lead back to the loop's start.
    s.Hit(0, 0, 1.0f).Hit(1.5, 0, 0.7f).Hit(4, 0, 1.0f).Hit(5.5, 0, 0.7f).Hit(6.5, 0, 0.6f).Hit(7.25, 0, 0.4f);
  }
  Kick::Params k =
      cute ? Kick::Params{170.0, 52.0, 0.03, 0.18, 0.3, 1.6} : Kick::Params{120.0, 38.0, 0.05, 0.45, 0.15, 3.0};
  d.tracks.push_back({std::make_shared<Kick>(k), s.Take(), false, 1.0f, 0.0f, cute ? 0.05f : 0.2f, 0.0f});
  return d;
}

LoopDesign GrayLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Beat(side, "Gray", cute ? "snare and hand clap on the backbeat" : "half-time snare in a big hall");
  // Snare and clap need a score each because they are played by different instruments on separate
  // tracks.
  Score snare(side, 0), clap(side, 0);
  snare.Hit(0, 1, 0.8f);  // a ghost stroke on the one keeps the loop anchored to the bar
  if (cute) {
    // The clap doubles the main snare strokes at the same positions, so a moved backbeat has to
    // move in both scores.
    for (double b : {1.0, 3.0, 5.0, 7.0}) {
      snare.Hit(b, 0, 1.0f);
      clap.Hit(b, 0, 0.8f);
    }
    snare.Hit(3.75, 1, 0.6f).Hit(7.25, 1, 0.5f).Hit(7.75, 1, 0.7f);
  } else {
    // Half as many backbeats as on the cute side: one per four beats, at 2 and 6, which makes the
    // same tempo feel slower.
    for (double b : {2.0, 6.0}) {
      snare.Hit(b, 0, 1.0f);
      clap.Hit(b, 0, 0.9f);
    }
    snare.Hit(3.75, 1, 0.5f).Hit(5.5, 1, 0.4f).Hit(7.5, 1, 0.6f);
  }
  Snare::Params sp =
      cute ? Snare::Params{190.0, 0.05, 0.11, 4800.0, 0.6} : Snare::Params{150.0, 0.08, 0.2, 3000.0, 0.8};
  Clap::Params cp = cute ? Clap::Params{1300.0, 0.1, 4} : Clap::Params{900.0, 0.25, 5};
  d.tracks.push_back({std::make_shared<Snare>(sp), snare.Take(), false, 1.0f, 0.0f, cute ? 0.12f : 0.5f, 0.0f});
  d.tracks.push_back({std::make_shared<Clap>(cp), clap.Take(), false, 0.7f, 0.1f, cute ? 0.2f : 0.6f, 0.0f});
  return d;
}

LoopDesign SilverLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Beat(side, "Silver", cute ? "hi-hats and shaker" : "ticking clock hats");
  Score hats(side, 0), shaker(side, 0);
  // Sixteen steps of half a beat fill the eight beats: step 3 falls on beat 1.5 and step 15 on
  // beat 7.5.
  for (int i = 0; i < 16; ++i) {
    const double b = 0.5 * i;
    const bool open = i % 4 == 3;
    if (cute) {
      hats.Hit(b, open ? 1 : 0, open ? 0.7f : (i % 2 == 0 ? 1.0f : 0.6f));
      // The shaker falls a quarter beat after each hat, filling the gaps: hats at 0 and 0.5,
      // shaker at 0.25 and 0.75. Its level alternates between 0.5 and 0.7.
      shaker.Hit(b + 0.25, 2, 0.5f + 0.2f * static_cast<float>(i % 2));
    } else {
      // Strong and weak ticks alternate and the last argument flips sign with them, giving a tick
      // and a tock. Only steps 7 and 15, at beats 3.5 and 7.5, use variant 1.
      hats.Hit(b, i == 7 || i == 15 ? 1 : 0, i % 2 == 0 ? 1.0f : 0.45f, 0.25, i % 2 == 0 ? 0.3f : -0.3f);
    }
  }
  HiHat::Params hp = cute ? HiHat::Params{0.035, 0.2, 7500.0, 0.6, 1.0} : HiHat::Params{0.03, 0.5, 5000.0, 0.9, 0.8};
  d.tracks.push_back({std::make_shared<HiHat>(hp), hats.Take(), false, 1.0f, 0.25f, cute ? 0.08f : 0.4f, 0.0f});
  // On the other side the shaker score has no hits, so no track is made for it.
  if (cute) d.tracks.push_back({std::make_shared<HiHat>(hp), shaker.Take(), false, 0.6f, -0.35f, 0.1f, 0.0f});
  return d;
}

LoopDesign TreeLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Beat(side, "Tree", cute ? "log drums and wood blocks, clave rhythm" : "hollow trunk knocks");
  Score s(side, 0);
  if (cute) {
    for (double bar : {0.0, 4.0}) {
      // The five-stroke clave fits in four beats, so the outer loop writes it twice; the second
      // copy starts at beat 4.
      for (double b : {0.0, 0.75, 1.5, 2.5, 3.0}) s.Hit(bar + b, 3, 0.6f, 0.25, 0.4f);
    }
    s.Hit(0, 0, 1.0f).Hit(1, 1, 0.7f).Hit(2, 0, 0.9f).Hit(3.5, 1, 0.8f);
    s.Hit(4, 0, 1.0f).Hit(5, 1, 0.7f).Hit(6.5, 0, 0.9f).Hit(7.5, 1, 0.8f).Hit(7.75, 2, 0.6f);
  } else {
    // The second line repeats these three knocks four beats later with the last argument of the
    // third one reversed, then adds a knock at 7.25 before the loop restarts.
    s.Hit(0, 0, 1.0f).Hit(1.5, 0, 0.7f).Hit(2.75, 2, 0.5f, 0.25, -0.5f);
    s.Hit(4, 0, 1.0f).Hit(5.5, 0, 0.7f).Hit(6.75, 2, 0.5f, 0.25, 0.5f).Hit(7.25, 1, 0.6f);
  }
  WoodBlock::Params wp = cute ? WoodBlock::Params{{200.0, 340.0, 760.0, 2400.0}, 0.05, 0.0}
                              : WoodBlock::Params{{110.0, 170.0, 420.0, 1500.0}, 0.09, 0.6};
  d.tracks.push_back({std::make_shared<WoodBlock>(wp), s.Take(), false, 1.0f, 0.0f, cute ? 0.15f : 0.55f, 0.0f});
  return d;
}

LoopDesign ComputerLoop(Side side) {
  const bool cute = side == Side::Cute;
  LoopDesign d = Beat(side, "Computer", cute ? "robot beatbox" : "glitching machine beatbox");
  // These values must keep the order of the sound table in Beatbox.cpp, since Beatbox uses the
  // variant as its index.
  enum { B = 0, T = 1, TS = 2, K = 3, PF = 4 };
  Score s(side, 0);
  // Both sides share this pattern and differ only in the voice. K marks the backbeats 1, 3, 5 and
  // 7, and the first five hits return at beat 4.
  s.Hit(0, B).Hit(0.5, T, 0.6f).Hit(1, K).Hit(1.5, T, 0.6f).Hit(1.75, B, 0.7f);
  s.Hit(2.25, B, 0.8f).Hit(2.5, T, 0.6f).Hit(3, K).Hit(3.5, TS, 0.6f);
  s.Hit(4, B).Hit(4.5, T, 0.6f).Hit(5, K).Hit(5.5, T, 0.6f).Hit(5.75, B, 0.7f);
  s.Hit(6.25, B, 0.8f).Hit(6.5, PF, 0.7f).Hit(6.75, B, 0.7f).Hit(7, K).Hit(7.5, T, 0.5f).Hit(7.75, T, 0.7f);
  // Pitch, length, crush hold and crush bits: the second set is lower, a third or more longer, and
  // crushed harder.
  Beatbox::Params bp = cute ? Beatbox::Params{1.0, 1.0, 2, 10} : Beatbox::Params{0.75, 1.4, 4, 6};
  d.tracks.push_back({std::make_shared<Beatbox>(bp), s.Take(), false, 1.0f, 0.0f, cute ? 0.1f : 0.35f, 0.0f});
  return d;
}

}  // namespace music

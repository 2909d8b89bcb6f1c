#include "effects/MenuLoop.h"

#include <cstddef>

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/Side.h"

namespace effects {

namespace {
// The loudest sample of the menu loop: calm under the stage's band (whose loops peak at 0.25 each).
constexpr float kMenuPeak = 0.2f;
// The board's backing is quieter again: a bed under the player's thinking, not a tune.
constexpr float kBoardPeak = 0.1f;

struct Part {
  const char* kind;
  float gain;
};
// Chords, an arpeggio and a glitter on top: music without a beat, for choosing.
constexpr Part kParts[] = {{"Sky", 1.0f}, {"Yellow", 0.7f}, {"Gold", 0.45f}};
constexpr Part kBoardParts[] = {{"Sky", 1.0f}};

template <std::size_t N>
music::StereoBuffer Mix(const Part (&parts)[N], float peakWanted) {
  music::StereoBuffer mix;
  for (const Part& part : parts) {
    const auto design = music::DesignLoop(music::Side::Cute, part.kind);
    if (!design) continue;
    const music::StereoBuffer loop = music::LoopRenderer::Render(*design);
    if (mix.frames() == 0) mix = music::StereoBuffer(loop.frames());
    mix.Add(loop, part.gain);
  }
  const float peak = mix.Peak();
  if (peak > 0.0f) mix.Scale(peakWanted / peak);
  return mix;
}
}  // namespace

music::StereoBuffer RenderMenuLoop() { return Mix(kParts, kMenuPeak); }

music::StereoBuffer RenderBoardLoop() { return Mix(kBoardParts, kBoardPeak); }

}  // namespace effects

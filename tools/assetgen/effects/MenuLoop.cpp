#include "effects/MenuLoop.h"

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/Side.h"

namespace effects {

namespace {
// The loudest sample of the menu loop: calm under the stage's band (whose loops peak at 0.25 each).
constexpr float kMenuPeak = 0.2f;

struct Part {
  const char* kind;
  float gain;
};
// Chords, an arpeggio and a glitter on top: music without a beat, for choosing.
constexpr Part kParts[] = {{"Sky", 1.0f}, {"Yellow", 0.7f}, {"Gold", 0.45f}};
}  // namespace

music::StereoBuffer RenderMenuLoop() {
  music::StereoBuffer mix;
  for (const Part& part : kParts) {
    const auto design = music::DesignLoop(music::Side::Cute, part.kind);
    if (!design) continue;
    const music::StereoBuffer loop = music::LoopRenderer::Render(*design);
    if (mix.frames() == 0) mix = music::StereoBuffer(loop.frames());
    mix.Add(loop, part.gain);
  }
  const float peak = mix.Peak();
  if (peak > 0.0f) mix.Scale(kMenuPeak / peak);
  return mix;
}

}  // namespace effects

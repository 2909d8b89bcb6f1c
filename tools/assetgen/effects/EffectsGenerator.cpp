#include "effects/EffectsGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "effects/EffectDesigns.h"
#include "effects/MenuLoop.h"
#include "music/SoundFile.h"

namespace effects {

namespace {

// Cuts the tail where it has died away to -60 dB of the peak: an interface sound should be
// over when it is no longer heard.
void Trim(music::StereoBuffer& sound) {
  const float floor = sound.Peak() * 0.001f;
  size_t end = sound.frames();
  while (end > 0 && std::fabs(sound.left()[end - 1]) < floor && std::fabs(sound.right()[end - 1]) < floor) --end;
  sound.left().resize(end);
  sound.right().resize(end);
}

// Levels the sound to the common peak and ends it on exact silence (a 16-bit file would
// otherwise keep a last step of noise that clicks when the sound ends).
void Level(music::StereoBuffer& sound) {
  Trim(sound);
  const float peak = sound.Peak();
  if (peak > 0.0f) sound.Scale(kEffectPeak / peak);
  const size_t fade = std::min<size_t>(sound.frames(), 441);  // 10 ms
  for (size_t i = 0; i < fade; ++i) {
    const size_t at = sound.frames() - fade + i;
    const float g = 0.5f * (1.0f + std::cos(3.14159265f * static_cast<float>(i + 1) / static_cast<float>(fade)));
    sound.left()[at] *= g;
    sound.right()[at] *= g;
  }
}

}  // namespace

std::optional<music::StereoBuffer> RenderEffect(const std::string& name) {
  for (const EffectDesign& design : AllEffects()) {
    if (design.name != name) continue;
    music::StereoBuffer sound = design.render();
    Level(sound);
    return sound;
  }
  return std::nullopt;
}

void GenerateEffects(const std::filesystem::path& outDir) {
  std::string errors;
  for (const EffectDesign& design : AllEffects()) {
    const std::string error =
        music::SoundFile::Write(outDir / "Sounds" / "Ui" / (design.name + ".wav"), *RenderEffect(design.name));
    if (!error.empty()) errors += error + "\n";
  }
  for (const auto& [path, render] : {std::pair{outDir / "Sounds" / "Menu" / "MenuLoop.ogg", &RenderMenuLoop},
                                     std::pair{outDir / "Sounds" / "Sorting" / "BoardLoop.ogg", &RenderBoardLoop}}) {
    const std::string error = music::SoundFile::Write(path, render());
    if (!error.empty()) errors += error + "\n";
  }
  if (!errors.empty()) throw std::runtime_error(errors);
}

}  // namespace effects

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "music/StereoBuffer.h"

namespace effects {

// The peak every interface sound is levelled to: well under the band's loops (whose peaks stand
// at 0.25), so a sound on top of a full stage stays below the master limiter's ceiling.
inline constexpr float kEffectPeak = 0.16f;

// The interface sound of that name, rendered and levelled; none for an unknown name.
std::optional<music::StereoBuffer> RenderEffect(const std::string& name);

// Writes Sounds/Ui/<Name>.wav (16-bit PCM, 44100 Hz, stereo) for every interface sound, and the
// menu's loop Sounds/Menu/MenuLoop.ogg, under `outDir`. Throws std::runtime_error when a file cannot be written.
void GenerateEffects(const std::filesystem::path& outDir);

}  // namespace effects

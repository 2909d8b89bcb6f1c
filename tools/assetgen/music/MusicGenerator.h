#pragma once

#include <filesystem>

namespace music {

// Writes Sounds/Cute/<Kind>.ogg and Sounds/Scary/<Kind>.ogg for every kind under `outDir`,
// rendering the loops on all cores. Throws std::runtime_error when a file cannot be written.
void GenerateMusic(const std::filesystem::path& outDir);

}  // namespace music

#pragma once

#include <filesystem>
#include <string>
#include <vector>

// `assetgen --mix SIDE KIND... --out FILE.wav`: renders the kinds' loops of one side playing
// together for two repetitions, as the stage would start them at two bar starts, and writes
// a WAV file to listen to, mixed by the game's own mixer (volumes, limiter). Returns an error
// text, empty on success.
std::string RunMixCommand(const std::string& side, const std::vector<std::string>& kinds,
                          const std::filesystem::path& out);

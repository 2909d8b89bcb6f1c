#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art {

// Generates the UI sprites under outDir/UI and the character icons outDir/Icons/<Side>/<Kind>.png
// (rendered from the figures in resources/Characters). Throws when the icons cannot be rendered.
void GenerateArt(const std::filesystem::path& outDir);

// docs/characters.png (every figure, labelled) and docs/icons.png (every icon) from the
// generated resources in resourcesDir.
void WriteContactSheets(const std::filesystem::path& resourcesDir, const std::filesystem::path& docsDir);

// The 28 playable kinds by member name, in enumeration order.
std::vector<std::string> PlayableKinds();

}  // namespace art

#pragma once

#include <filesystem>

namespace art {

// The desktop icon of the game: the cute Orange on a rounded sunny plate, rendered at every
// hicolor size the desktop asks for, into outDir/AppIcons/hicolor/<N>x<N>/apps/loopstage.png.
void GenerateAppIcons(const std::filesystem::path& outDir);

// The sizes written, in pixels.
inline constexpr int kAppIconSizes[] = {48, 64, 128, 256, 512};

}  // namespace art

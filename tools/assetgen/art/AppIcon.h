#pragma once

#include <filesystem>

namespace art {

// The desktop icon of the game: the cute Orange on a rounded sunny plate, rendered at every
// hicolor size the desktop asks for, into outDir/AppIcons/hicolor/<N>x<N>/apps/loopstage.png,
// and the icons of the web page's manifest into outDir/AppIcons/web/.
void GenerateAppIcons(const std::filesystem::path& outDir);

// The sizes written, in pixels.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
// The size the game hands the window system for its title bar and task switcher.
inline constexpr int kWindowIconSize = 64;

// The web page's icons: the rounded plate for browsers that show the icon as it is, full-bleed
// ("maskable") ones for home screens that cut their own shape, and the one a phone's home
// screen takes from a page without a manifest (opaque, the phone rounds the corners).
struct WebIcon {
  const char* file;
  int size;
  bool fullBleed;
};
inline constexpr WebIcon kWebIcons[] = {
    {"icon-192.png", 192, false},    {"icon-512.png", 512, false},        {"maskable-192.png", 192, true},
    {"maskable-512.png", 512, true}, {"apple-touch-icon.png", 180, true}, {"favicon-32.png", 32, false},
};

}  // namespace art

#include "AppIcon.h"

#include <loopstage/BuildConfig.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "FigureStudio.h"
#include "Palette.h"
#include "Raster.h"
#include "Sdf.h"
#include "content/FigureBuilder.h"

namespace art {

namespace {

// The plate: a rounded square filling most of the canvas, a warm gradient from top to bottom,
// with a soft shadow so it reads on light and dark panels alike. `fullBleed`: the gradient
// covers the whole square instead, for home screens that cut the icon to their own shape.
Picture Plate(int size, bool fullBleed) {
  const float s = static_cast<float>(size);
  Raster plate(size, size);
  const glm::vec2 centre(s * 0.5f, s * 0.5f);
  const glm::vec2 half = fullBleed ? glm::vec2(s * 0.6f) : glm::vec2(s * 0.44f);
  const float corner = fullBleed ? 0.0f : s * 0.18f;
  auto shape = [&](glm::vec2 p) { return sdf::RoundBox(p, centre, half, corner); };
  if (!fullBleed) plate.Shadow(shape, glm::vec2(0.0f, s * 0.015f), s * 0.03f, Hex("#3a2a50", 0.35f));
  const glm::vec4 top = Hex("#fff1b8");
  const glm::vec4 bottom = Hex("#ffb86b");
  plate.Fill(
      shape, [&](glm::vec2 p) { return glm::mix(top, bottom, glm::clamp(p.y / s, 0.0f, 1.0f)); },
      std::max(1.0f, s / 256.0f));
  Picture out;
  out.width = out.height = size;
  out.rgba.resize(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec4 c = plate.At(x, y);
      for (int k = 0; k < 4; ++k)
        out.rgba[static_cast<size_t>((y * size + x) * 4 + k)] =
            static_cast<uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

// `top` composited over `base` ("over", straight alpha), its top-left corner at (ox, oy).
void Over(Picture& base, const Picture& top, int ox, int oy) {
  for (int y = 0; y < top.height; ++y) {
    for (int x = 0; x < top.width; ++x) {
      const int bx = x + ox, by = y + oy;
      // Pixels of the upper picture that fall outside the base are dropped, so negative or
      // overhanging offsets are allowed.
      if (bx < 0 || by < 0 || bx >= base.width || by >= base.height) continue;
      const uint8_t* src = &top.rgba[static_cast<size_t>((y * top.width + x) * 4)];
      uint8_t* dst = &base.rgba[static_cast<size_t>((by * base.width + bx) * 4)];
      const float sa = src[3] / 255.0f, da = dst[3] / 255.0f;
      // For an opaque base, a source alpha of 51 gives sa = 0.2 and a = 1; a source value of 200
      // over 100 then becomes 40 + 80 = 120. Where both are fully transparent a is 0, and the
      // guard below avoids the division.
      const float a = sa + da * (1.0f - sa);
      for (int k = 0; k < 3; ++k) {
        const float c = a > 0.0f ? (src[k] * sa + dst[k] * da * (1.0f - sa)) / a : 0.0f;
        dst[k] = static_cast<uint8_t>(std::lround(glm::clamp(c, 0.0f, 255.0f)));
      }
      dst[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
}

// Orange on the plate. On the rounded plate the character fills the plate's inner square and
// overlaps its lower edge a little; on a full-bleed plate it keeps inside the central circle
// that every home-screen shape leaves whole.
Picture Icon(FigureStudio& studio, int size, bool fullBleed) {
  Picture icon = Plate(size, fullBleed);
  const int figure = size * (fullBleed ? 62 : 80) / 100;
  Picture orange = studio.Icon(FigureBuilder::ResourcePath("Cute", "Orange"), figure);
  if (orange.width == 0) throw std::runtime_error("no figure for the app icon");
  Over(icon, orange, (size - figure) / 2, (size - figure) / 2 + size / 40);
  return icon;
}

void Write(const Picture& icon, const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  if (!icon.Write(path.string())) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void GenerateAppIcons(const std::filesystem::path& outDir) {
  std::string error;
  auto studio = FigureStudio::Create({loopstage::build::kSourceResources, outDir}, &error);
  if (!studio) throw std::runtime_error("cannot render the app icon: " + error);
  for (const int size : kAppIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    Write(Icon(*studio, size, false), outDir / "AppIcons" / "hicolor" / name / "apps" / "loopstage.png");
    // The game's own copy for its window (the theme's icons are not among its resources).
    if (size == kWindowIconSize) Write(Icon(*studio, size, false), outDir / "UI" / "WindowIcon.png");
  }
  for (const WebIcon& web : kWebIcons)
    Write(Icon(*studio, web.size, web.fullBleed), outDir / "AppIcons" / "web" / web.file);
  std::cout << "appicon: " << std::size(kAppIconSizes) << " sizes, " << std::size(kWebIcons) << " web icons\n";
}

}  // namespace art

/*
 * Draws the sprites of the level map: backdrop, level disc and halo, road and stem, reward frames
 * and marks. GenerateMapArt calls one function per group, and these pass their rasters to Save,
 * which writes the sprite and appends its path to the shared list. Shapes are painted from back to
 * front, so the order of fills within a sprite matters. Scattered details come from Hash instead
 * of a random generator, which makes repeated runs place them alike.
 */
#include <cmath>

#include "Sdf.h"
#include "UiArt.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// Writing and listing happen together here, so a sprite drawn by the functions below cannot be
// left out of the returned list.
void Save(const Raster& r, const std::filesystem::path& out, std::vector<std::string>& paths, const std::string& path,
          glm::vec4 border = glm::vec4(0.0f)) {
  SaveSprite(r, out, path, border);
  paths.push_back(path);
}

// A small deterministic hash in 0..1, for scattering flowers and sparkles.
float Hash(int i, int salt) {
  // Unsigned arithmetic, so overflow wraps in a defined way. Another salt gives another series for
  // the same i, which is how x and y of one item differ. The low 16 bits over 65535 include both 0
  // and 1.
  uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// The map's backdrop, light enough to be tinted for the scary side: a pale sky over rolling
// meadows with a few clouds and scattered flowers.
void Backdrop(const std::filesystem::path& out, std::vector<std::string>& paths) {
  const int w = 960, h = 540;
  Raster r(w, h);
  r.PaintAll([&](glm::vec2 p) { return Mix(Hex("#f3fbff"), Hex("#fff4e8"), p.y / static_cast<float>(h)); });
  for (int i = 0; i < 5; ++i) {  // clouds
    // One cloud per 200 pixel column with up to 50 of shift: the last centre lies between x 860
    // and 910, and y stays within 50 to 100.
    const glm::vec2 c(60.0f + 200.0f * static_cast<float>(i) + 50.0f * Hash(i, 1), 50.0f + 50.0f * Hash(i, 2));
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::SmoothUnion(
              sdf::Ellipse(p, c, {46, 16}),
              sdf::Union(sdf::Circle(p, c + glm::vec2(-18, -8), 16), sdf::Circle(p, c + glm::vec2(14, -12), 20)), 8.0f);
        },
        Hex("#ffffff", 0.85f), 3.0f);
  }
  const glm::vec4 hills[] = {Hex("#e6f6df"), Hex("#d5efcd"), Hex("#c3e7bb")};
  for (int layer = 0; layer < 3; ++layer) {
    // Later layers sit lower and roll less: bases 330, 400 and 470 with amplitudes 26, 21 and 16.
    // They must be painted in this order, as a nearer hill covers the foot of the one behind.
    const float base = 330.0f + 70.0f * static_cast<float>(layer);
    const float amp = 26.0f - 5.0f * static_cast<float>(layer);
    const float phase = 1.7f * static_cast<float>(layer);
    r.Fill(
        [&](glm::vec2 p) {
          const float x = p.x / static_cast<float>(w) * 2.0f * kPi;
          // Height of the hill line minus p.y: negative below the line, so the fill reaches down
          // to the bottom edge. It measures straight down, not to the nearest point of the curve.
          return base + amp * std::sin(x * 1.5f + phase) + amp * 0.5f * std::sin(x * 3.1f + phase * 2.0f) - p.y;
        },
        hills[layer], 2.0f);
  }
  for (int i = 0; i < 70; ++i) {  // flowers on the meadows
    // The first hill line never goes below y 330 + 26 + 13 = 369, so a flower placed from 380 to
    // 530 lands on a meadow and not in the sky.
    const glm::vec2 c(Hash(i, 3) * static_cast<float>(w), 380.0f + Hash(i, 4) * 150.0f);
    const glm::vec4 petal = i % 3 == 0 ? Hex("#ffc2d4") : i % 3 == 1 ? Hex("#fff0a8") : Hex("#cde9ff");
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, 3.2f); }, petal);
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, 1.2f); }, Hex("#ffffff"));
  }
  Save(r, out, paths, "UI/Map/Backdrop");
}

// A level's disc, white for tinting (passed, current, future), with a rim, a gloss and a shadow.
void Disc(const std::filesystem::path& out, std::vector<std::string>& paths) {
  Raster r(128, 128);
  const glm::vec2 c(64, 62);
  r.Shadow([&](glm::vec2 p) { return sdf::Circle(p, c + glm::vec2(0, 4), 52); }, {0, 3}, 10, Hex("#3a2447", 0.35f));
  // The grey circle is 4 pixels lower and 1 larger than the face, so it shows as a 5 pixel lip at
  // the bottom.
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c + glm::vec2(0, 4), 52); }, Hex("#c9c0cf"));
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, 51); },
         [&](glm::vec2 p) { return Mix(Hex("#ffffff"), Hex("#e9e4ee"), (p.y - 10.0f) / 104.0f); });
  r.Fill([&](glm::vec2 p) { return std::abs(sdf::Circle(p, c, 42)) - 2.0f; }, Hex("#ffffff", 0.6f), 2.0f);
  r.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, c - glm::vec2(0, 26), {26, 11}); }, Hex("#ffffff", 0.55f), 3.0f);
  Save(r, out, paths, "UI/Map/Disc");
  // The halo behind the current level's disc.
  Raster halo(192, 192);
  halo.Fill([](glm::vec2 p) { return sdf::Circle(p, {96, 96}, 62); }, Hex("#ffffff", 0.9f), 40.0f);
  for (int i = 0; i < 12; ++i) {  // short rays around it
    const float a = static_cast<float>(i) * kPi / 6.0f;
    const glm::vec2 d(std::cos(a), std::sin(a));
    // Rays every 30°, ending at 86 + 4 = 90 from the centre, just inside the 96 pixel half width.
    halo.Fill([&](glm::vec2 p) { return sdf::Segment(p, glm::vec2(96) + d * 70.0f, glm::vec2(96) + d * 86.0f, 4.0f); },
              Hex("#ffffff", 0.95f), 2.0f);
  }
  Save(halo, out, paths, "UI/Map/Halo");
}

// The road between levels (stretching along its length) and the stem up or down to a reward.
void Ways(const std::filesystem::path& out, std::vector<std::string>& paths) {
  Raster way(96, 40);
  way.Fill([](glm::vec2 p) { return sdf::RoundBox(p, {48, 21}, {46, 15}, 15); }, Hex("#d9d2de"));
  way.Fill([](glm::vec2 p) { return sdf::RoundBox(p, {48, 19}, {46, 14}, 14); }, Hex("#ffffff"));
  for (float x : {24.0f, 48.0f, 72.0f}) {
    way.Fill([x](glm::vec2 p) { return sdf::RoundBox(p, {x, 19}, {6, 3}, 3); }, Hex("#e7e1ec"));
  }
  // Borders left and right only: the rounded ends keep their shape while the middle stretches.
  Save(way, out, paths, "UI/Map/Way", {20, 0, 20, 0});
  Raster stem(40, 96);
  // The dots are 24 apart, with 12 at either end, so stems placed end to end keep an even spacing.
  for (float y : {12.0f, 36.0f, 60.0f, 84.0f}) {
    stem.Fill([y](glm::vec2 p) { return sdf::Circle(p, {20, y}, 9); }, Hex("#ffffff"));
  }
  Save(stem, out, paths, "UI/Map/Stem");
}

// The reward frames: an open one still to be won, and a golden one once it is earned.
void Frames(const std::filesystem::path& out, std::vector<std::string>& paths) {
  const glm::vec2 c(88, 86);
  // Both frames share this outline and the canvas size, so one can replace the other without a
  // shift.
  auto box = [&](glm::vec2 p) { return sdf::RoundBox(p, c, {76, 76}, 30); };
  {
    Raster r(176, 176);
    r.Shadow(box, {0, 5}, 12, Hex("#3a2447", 0.3f));
    r.Fill(box, Hex("#c7b8e0"));
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, c, {69, 69}, 25);
        },
        [&](glm::vec2 p) { return Mix(Hex("#ffffff"), Hex("#f1ecf7"), (p.y - 17.0f) / 138.0f); });
    for (int i = 0; i < 16; ++i) {  // a dashed inner line: still to be won
      const float a = static_cast<float>(i) * kPi / 8.0f;
      const glm::vec2 d(std::cos(a), std::sin(a));
      // Dividing by the larger component moves the direction from a circle onto a square of half
      // side 60 · 0.97 = 58.2. For i = 1 (22.5°) the offset is about (58.2, 24.1), for i = 2 the
      // corner (58.2, 58.2), which still lies within the rounded inner face.
      const glm::vec2 q = c + d * 60.0f / std::max(std::abs(d.x), std::abs(d.y)) * 0.97f;
      r.Fill([&](glm::vec2 p) { return sdf::Circle(p, q, 3.0f); }, Hex("#d8cdea"));
    }
    Save(r, out, paths, "UI/Map/FrameOpen");
  }
  {
    Raster r(176, 176);
    r.Shadow(box, {0, 5}, 12, Hex("#3a2447", 0.3f));
    r.Fill(box, [&](glm::vec2 p) { return Mix(Hex("#ffd86b"), Hex("#efac3a"), (p.y - 10.0f) / 156.0f); });
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, c, {68, 68}, 24);
        },
        [&](glm::vec2 p) { return Mix(Hex("#fffbea"), Hex("#fff0c2"), (p.y - 18.0f) / 136.0f); });
    r.Fill([&](glm::vec2 p) { return sdf::Ellipse(p, c - glm::vec2(0, 50), {50, 10}); }, Hex("#ffffff", 0.5f), 3.0f);
    Save(r, out, paths, "UI/Map/FrameDone");
  }
}

// The earned mark (a green badge with a check) and the frame that marks the asked-about reward.
void Marks(const std::filesystem::path& out, std::vector<std::string>& paths) {
  Raster badge(72, 72);
  badge.Shadow([](glm::vec2 p) { return sdf::Circle(p, {36, 36}, 28); }, {0, 2}, 6, Hex("#1d3a22", 0.35f));
  // A white disc of radius 30 under a green one of 25 leaves a 5 pixel white ring.
  badge.Fill([](glm::vec2 p) { return sdf::Circle(p, {36, 35}, 30); }, Hex("#ffffff"));
  badge.Fill([](glm::vec2 p) { return sdf::Circle(p, {36, 35}, 25); }, Hex("#5fc46e"));
  DrawGlyph(badge, "Check", {36, 35}, 34, Hex("#ffffff"), false);
  Save(badge, out, paths, "UI/Map/Earned");
  Raster mark(224, 224);
  auto box = [](glm::vec2 p) { return sdf::RoundBox(p, {112, 112}, {92, 92}, 38); };
  mark.Fill([&](glm::vec2 p) { return std::abs(box(p)) - 7.0f; }, Hex("#ffffff", 0.55f), 14.0f);
  mark.Fill([&](glm::vec2 p) { return std::abs(box(p)) - 4.0f; }, Hex("#ffffff"), 1.5f);
  Save(mark, out, paths, "UI/Map/Mark");
}

}  // namespace

std::vector<std::string> GenerateMapArt(const std::filesystem::path& out) {
  std::vector<std::string> paths;
  Backdrop(out, paths);
  Disc(out, paths);
  Ways(out, paths);
  Frames(out, paths);
  Marks(out, paths);
  return paths;
}

}  // namespace art

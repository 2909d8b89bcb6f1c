/*
 * Draws the sliders, toggles, progress bars, map nodes and soft shadows of the interface. Pill
 * makes the stretchable bars and Knob the round handles; both derive their measurements from the
 * requested size, save the sprite and append its path to the caller's list. The remaining shapes
 * are drawn in place and add their paths themselves. Parts meant to be layered, such as a track
 * and its fill, use the same canvas and outline, so a change to one has to be made to the other.
 */
#include "Sdf.h"
#include "UiArt.h"

namespace art {

namespace {

// Draws a bar with fully round ends, 2 px inside the canvas. At 96 x 40 the radius is 18 and the
// body spans x 2..94 and y 2..38. `inset` chooses between a sunken groove and a raised, glossy
// bar.
void Pill(const std::filesystem::path& out, std::vector<std::string>& paths, const std::string& path, int w, int h,
          glm::vec4 top, glm::vec4 bottom, bool inset) {
  Raster r(w, h);
  const float rad = static_cast<float>(h) * 0.5f - 2.0f;
  const glm::vec2 c(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
  const glm::vec2 half(c.x - 2.0f, rad);
  // The gradient runs over the body's own height, so for h = 40 y 2 gives 0 and y 38 gives 1; the
  // clamp holds the end colours for edge pixels outside that range.
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, c, half, rad); },
         [&](glm::vec2 p) { return Mix(top, bottom, glm::clamp((p.y - 2.0f) / (2.0f * rad), 0.0f, 1.0f)); });
  if (inset) {  // an inner shadow along the top edge reads as a groove
    r.Fill(
        [&](glm::vec2 p) {
          // Cutting a copy moved down by 3 px out of the body leaves a thin crescent along the
          // top.
          return sdf::Subtract(sdf::RoundBox(p, c, half, rad), sdf::RoundBox(p, c + glm::vec2(0, 3), half, rad));
        },
        glm::vec4(0.0f, 0.0f, 0.0f, 0.18f), 2.0f);
  } else {
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, c - glm::vec2(0, rad * 0.4f), half - glm::vec2(rad * 0.5f, rad * 0.55f), rad * 0.45f);
        },
        glm::vec4(1.0f, 1.0f, 1.0f, 0.25f), 2.0f);
  }
  const float b = rad + 2.0f;
  // Left and right cover the round ends. Top and bottom are 2 px smaller because two full halves
  // would leave no middle row to stretch: for h = 40 they are 18 + 18, which leaves 4 rows.
  SaveSprite(r, out, path, {b, b - 2.0f, b, b - 2.0f});
  paths.push_back(path);
}

void Knob(const std::filesystem::path& out, std::vector<std::string>& paths, const std::string& path, int size,
          glm::vec4 face, glm::vec4 rim) {
  Raster r(size, size);
  const float s = static_cast<float>(size);
  // Slightly above the middle, so there is more room below for the shadow: at size 80 the disc
  // leaves 7.2 px above and 12 px below.
  const glm::vec2 c(s * 0.5f, s * 0.47f);
  const float rad = s * 0.38f;
  r.Shadow([&](glm::vec2 p) { return sdf::Circle(p, c, rad); }, {0, s * 0.04f}, s * 0.1f, Hex("#000000", 0.35f));
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, rad); }, rim);
  // The face is smaller and sits higher than the rim disc, so the rim looks thicker below: at size
  // 80 about 5.9 px against 2.7 px at the top.
  r.Fill(
      [&](glm::vec2 p) { return sdf::Circle(p, c - glm::vec2(0, s * 0.02f), rad * 0.86f); },
      [&](glm::vec2 p) { return Mix(face, face * glm::vec4(0.92f, 0.92f, 0.92f, 1), (p.y - c.y + rad) / (2 * rad)); });
  r.Fill(
      [&](glm::vec2 p) {
        return sdf::Ellipse(p, c - glm::vec2(0, rad * 0.45f), {rad * 0.5f, rad * 0.25f});
      },
      glm::vec4(1, 1, 1, 0.45f), 3.0f);
  SaveSprite(r, out, path);
  paths.push_back(path);
}

}  // namespace

std::vector<std::string> GenerateWidgets(const std::filesystem::path& out) {
  std::vector<std::string> paths;
  const Palette& cute = Palette::Cute();
  // Slider (white track and fill for tinting, a coloured handle) and toggle parts.
  Pill(out, paths, "UI/Slider/Track", 96, 40, Hex("#e4dde9"), Hex("#f4f0f7"), true);
  Pill(out, paths, "UI/Slider/Fill", 96, 40, Hex("#ffffff"), Hex("#e9e4ee"), false);
  Knob(out, paths, "UI/Slider/Handle", 80, Hex("#ffffff"), cute.primary);
  Pill(out, paths, "UI/Toggle/Back", 128, 64, Hex("#e4dde9"), Hex("#f4f0f7"), true);
  // Same size and shape as the toggle's back, so it covers it fully when the toggle is on.
  Pill(out, paths, "UI/Toggle/On", 128, 64, cute.good, Mix(cute.good, Hex("#ffffff"), 0.25f), true);
  Knob(out, paths, "UI/Toggle/Knob", 64, Hex("#ffffff"), Hex("#e2dbe8"));
  {
    Raster r(64, 64);
    DrawGlyph(r, "Check", {32, 31}, 44, Hex("#ffffff"));
    SaveSprite(r, out, "UI/Toggle/Check");
    paths.push_back("UI/Toggle/Check");
  }
  {  // The restart button's bar progress: a ring to fill radially, and its track, white so that
     // each side tints it to read on its own awning (dim on the light one, pale on the dark one).
    Raster ring(256, 256), back(256, 256);
    back.Fill([](glm::vec2 p) { return sdf::Ring(p, {128, 128}, 108, 14); }, Hex("#ffffff"));
    ring.Fill(
        [](glm::vec2 p) {
          return sdf::Ring(p, {128, 128}, 108, 14);
        },
        [](glm::vec2 p) { return Mix(Hex("#ffffff"), Hex("#f1ecf5"), p.y / 256.0f); });
    // Raising the centre by 4 and widening the radius by 4 keeps the bottom of the highlight on
    // the ring's centre line (y 236) and lifts its top from y 20 to 12.
    ring.Fill([](glm::vec2 p) { return sdf::Ring(p, {128, 124}, 112, 2.5f); }, Hex("#ffffff", 0.5f), 2.0f);
    SaveSprite(ring, out, "UI/Restart/Ring");
    SaveSprite(back, out, "UI/Restart/RingBack");
    paths.insert(paths.end(), {"UI/Restart/Ring", "UI/Restart/RingBack"});
  }
  {  // The recorder: one waveform bar (stretched vertically) and the preview progress bar.
    Raster bar(16, 64);
    bar.Fill([](glm::vec2 p) { return sdf::RoundBox(p, {8, 32}, {6, 30}, 6); }, Hex("#ffffff"));
    // The caps end 8 px from the top and bottom, so the 48 rows between them stretch while the
    // ends stay round. With no side borders, a change of width scales the caps too.
    SaveSprite(bar, out, "UI/Recorder/WaveBar", {0, 8, 0, 8});
    paths.push_back("UI/Recorder/WaveBar");
    Pill(out, paths, "UI/Recorder/ProgressBack", 96, 32, Hex("#e4dde9"), Hex("#f4f0f7"), true);
    Pill(out, paths, "UI/Recorder/ProgressFill", 96, 32, cute.record, Mix(cute.record, Hex("#ffffff"), 0.2f), false);
  }
  {  // Level map: level nodes (open, done, locked) and the dots of the path between them.
    // The face (y 12..108) sits above the rim disc (y 16..116), so 8 px of rim show below it like
    // a raised button. A null `glyph` leaves the face empty, as for the open node.
    auto node = [&](const std::string& path, glm::vec4 face, glm::vec4 rim, const char* glyph) {
      Raster r(128, 128);
      r.Shadow([](glm::vec2 p) { return sdf::Circle(p, {64, 66}, 50); }, {0, 4}, 10, Hex("#000000", 0.3f));
      r.Fill([](glm::vec2 p) { return sdf::Circle(p, {64, 66}, 50); }, rim);
      r.Fill(
          [](glm::vec2 p) {
            return sdf::Circle(p, {64, 60}, 48);
          },
          [&](glm::vec2 p) { return Mix(face, face * glm::vec4(0.9f, 0.9f, 0.9f, 1.0f), (p.y - 12) / 96.0f); });
      r.Fill([](glm::vec2 p) { return sdf::Ellipse(p, {64, 34}, {28, 12}); }, glm::vec4(1, 1, 1, 0.35f), 3.0f);
      if (glyph) DrawGlyph(r, glyph, {64, 60}, 52, Hex("#ffffff"));
      SaveSprite(r, out, path);
      paths.push_back(path);
    };
    node("UI/Map/Node", cute.accent, cute.accentDark, nullptr);
    node("UI/Map/NodeDone", cute.good, Hex("#55b865"), "Check");
    node("UI/Map/NodeLocked", Hex("#c9c1d1"), Hex("#a79db2"), "Lock");
    Raster dot(32, 32);
    dot.Fill([](glm::vec2 p) { return sdf::Circle(p, {16, 16}, 10); }, Hex("#ffffff", 0.9f));
    SaveSprite(dot, out, "UI/Map/PathDot");
    paths.push_back("UI/Map/PathDot");
  }
  {  // A soft round shadow and a glow, for items and characters on plates.
    Raster shadow(128, 64), glow(256, 256);
    shadow.Fill([](glm::vec2 p) { return sdf::Ellipse(p, {64, 32}, {44, 16}); }, Hex("#000000", 0.35f), 24.0f);
    // The disc spans x 64..192, half the canvas width, which leaves 64 px on each side for the
    // fade.
    glow.Fill([](glm::vec2 p) { return sdf::Circle(p, {128, 128}, 64); }, Hex("#ffffff", 0.8f), 110.0f);
    SaveSprite(shadow, out, "UI/Shadow");
    SaveSprite(glow, out, "UI/Glow");
    paths.insert(paths.end(), {"UI/Shadow", "UI/Glow"});
  }
  return paths;
}

}  // namespace art

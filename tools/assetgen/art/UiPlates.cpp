/*
 * Paints the tiles, panels and buttons of the interface and the art of the recording pad, then
 * saves them as sprites. A generator draws shapes into a Raster from back to front, passes it to
 * SaveSprite, and collects the resource path for its return value. Tile and Panel append to the
 * caller's list, so its order follows the calls. Raster coordinates are pixels with y down, while
 * borders run left, bottom, right, top, so a bottom inset is measured up from the lower edge.
 */
#include "Sdf.h"
#include "UiArt.h"

namespace art {

namespace {

// A 9-slice tile sprite: size × size pixels with margins for the shadow.
void Tile(const std::filesystem::path& out, std::vector<std::string>& paths, const std::string& path, int size,
          float radius, glm::vec4 face, glm::vec4 lip, float lipDepth, float press, glm::vec4 edge = glm::vec4(0)) {
  Raster r(size, size);
  const float m = 8.0f;
  // The tile sits 2 px above the centre: at size 128 it covers x 8..120 and y 6..118, which leaves
  // 10 px below it for the shadow.
  DrawTile(r, {m, m - 2.0f, static_cast<float>(size) - 2 * m, static_cast<float>(size) - 2 * m}, radius, face, lip,
           lipDepth, press, edge);
  // The border has to clear the rounded corner, or stretching would distort it: radius 28 gives 28
  // + 8 + 4 = 40.
  const float b = radius + m + 4.0f;
  // Content belongs on the face, inside the rim line and above the lip.
  const float rim = 3.0f;
  // Neither set of insets depends on `press`, so a pressed sprite keeps the content area of its
  // raised twin as long as both use the same radius and lip. For a lip of 8 the bottom face inset
  // is 10 (margin) + 8 (lip) + 3 (rim) = 21.
  SaveSprite(r, out, path, {b, b + lipDepth * 0.5f, b, b},
             {m + rim, m + 2.0f + lipDepth + rim, m + rim, m - 2.0f + rim});
  paths.push_back(path);
}

// A flat rounded panel (window backgrounds): face with an inner edge line.
void Panel(const std::filesystem::path& out, std::vector<std::string>& paths, const std::string& path, glm::vec4 face,
           glm::vec4 edge, glm::vec4 shade) {
  Raster r(160, 160);
  const glm::vec2 c(80.0f, 78.0f), h(64.0f, 64.0f);
  r.Shadow([&](glm::vec2 p) { return sdf::RoundBox(p, c, h, 40.0f); }, {0.0f, 5.0f}, 12.0f,
           glm::vec4(0.08f, 0.03f, 0.12f, 0.35f));
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, c, h, 40.0f); }, shade);
  // Moved up 3 px and made 3 px shorter at both ends, the face keeps the top edge at y 14 but ends
  // at 136 instead of 142, so 6 px of `shade` show as a lip.
  r.Fill([&](glm::vec2 p) { return sdf::RoundBox(p, c - glm::vec2(0, 3), h - glm::vec2(0, 3), 38.0f); }, face);
  r.Fill(
      [&](glm::vec2 p) { return std::abs(sdf::RoundBox(p, c - glm::vec2(0, 3), h - glm::vec2(10, 13), 30.0f)) - 1.5f; },
      edge);
  // The face is what lies inside the inner edge line (y down in the raster: top 22.5, bottom 127.5).
  SaveSprite(r, out, path, {56, 56, 56, 56}, {28, 33, 28, 24});
  paths.push_back(path);
}

}  // namespace

std::vector<std::string> GeneratePlates(const std::filesystem::path& out) {
  std::vector<std::string> paths;
  const glm::vec4 white(1.0f), grey = Hex("#d9d4de");
  // Neutral white pieces for tinting, then the coloured sets of each side.
  Tile(out, paths, "UI/Plate", 128, 28, white, grey, 8, 0.0f);
  Tile(out, paths, "UI/Button", 128, 30, white, grey, 10, 0.0f);
  // The pressed variant repeats the radius and lip of the raised one, so the two can be swapped
  // without a change of layout.
  Tile(out, paths, "UI/ButtonPressed", 128, 30, Hex("#f0edf3"), grey, 10, 0.7f);
  Panel(out, paths, "UI/Panel", white, Hex("#e6e1ea"), grey);
  for (const Palette* pal : {&Palette::Cute(), &Palette::Scary()}) {
    const std::string s = "UI/" + pal->side + "/";
    Tile(out, paths, s + "Plate", 128, 28, pal->plate, pal->plateShade, 8, 0.0f, pal->plateEdge);
    Tile(out, paths, s + "Button", 128, 30, pal->primary, pal->primaryDark, 10, 0.0f);
    Tile(out, paths, s + "ButtonPressed", 128, 30, Mix(pal->primary, pal->primaryDark, 0.35f), pal->primaryDark, 10,
         0.7f);
    Tile(out, paths, s + "ButtonSecondary", 128, 30, pal->secondary, pal->secondaryDark, 10, 0.0f);
    Tile(out, paths, s + "ButtonSecondaryPressed", 128, 30, Mix(pal->secondary, pal->secondaryDark, 0.35f),
         pal->secondaryDark, 10, 0.7f);
    Tile(out, paths, s + "ButtonAccent", 128, 30, pal->accent, pal->accentDark, 10, 0.0f);
    Tile(out, paths, s + "ButtonAccentPressed", 128, 30, Mix(pal->accent, pal->accentDark, 0.35f), pal->accentDark, 10,
         0.7f);
    Panel(out, paths, s + "Panel", pal->plate, pal->plateEdge, pal->plateShade);
  }
  return paths;
}

std::vector<std::string> GeneratePadArt(const std::filesystem::path& out) {
  std::vector<std::string> paths;
  const Palette& cute = Palette::Cute();
  auto item = [&](const std::string& path, glm::vec4 face, glm::vec4 lip, glm::vec4 edge, float press,
                  bool glow = false) {
    Raster r(192, 192);
    if (glow) {
      // The glow has the same outline as the tile, x 12..180 and y 10..178, and is drawn first, so
      // what stays visible is the part that spills past the edge.
      r.Fill([](glm::vec2 p) { return sdf::RoundBox(p, {96, 94}, {84, 84}, 44); }, Hex("#fff3b0", 0.9f), 16.0f);
    }
    DrawTile(r, {12, 10, 168, 168}, 38, face, lip, 12, press, edge);
    SaveSprite(r, out, path, {56, 62, 56, 56});
    paths.push_back(path);
  };
  item("UI/Pad/BaseBack", cute.plate, cute.plateShade, cute.plateEdge, 0.0f);
  item("UI/Pad/RecordBack", Hex("#ffd9e0"), Hex("#f2a7b6"), Hex("#ff8fa3"), 0.0f);
  item("UI/Pad/DragSprite", Hex("#fff0bf"), cute.accentDark, cute.accent, 0.6f, true);

  {  // The locked overlay: a dimmed tile with a padlock on it.
    Raster r(192, 192);
    // Shares the tile's top and sides but ends at y 170, 8 px above the tile's lower edge.
    r.Fill([](glm::vec2 p) { return sdf::RoundBox(p, {96, 90}, {84, 80}, 38); }, Hex("#2a1d36", 0.62f));
    r.Shadow([](glm::vec2 p) { return sdf::Circle(p, {96, 92}, 46); }, {0, 4}, 10, Hex("#000000", 0.35f));
    r.Fill([](glm::vec2 p) { return sdf::Circle(p, {96, 92}, 46); }, Hex("#fff8f0"));
    DrawGlyph(r, "Lock", {96, 90}, 64, Hex("#8d7a99"), false);
    SaveSprite(r, out, "UI/Pad/Locked", {56, 62, 56, 56});
    paths.push_back("UI/Pad/Locked");
  }
  {  // The has-recording toggle: a round badge (off) and its "on" mark.
    Raster back(64, 64);
    back.Shadow([](glm::vec2 p) { return sdf::Circle(p, {32, 31}, 25); }, {0, 2}, 5, Hex("#000000", 0.3f));
    back.Fill([](glm::vec2 p) { return sdf::Circle(p, {32, 31}, 25); }, Hex("#ffffff"));
    back.Fill([](glm::vec2 p) { return sdf::Ring(p, {32, 31}, 23.0f, 1.5f); }, Hex("#d9d4de"));
    DrawGlyph(back, "Microphone", {32, 31}, 30, Hex("#b8adc2"), false);
    SaveSprite(back, out, "UI/Pad/RecordingBack");
    Raster on(64, 64);
    // Same centre and radius as the badge, so it covers the white disc exactly; it has no shadow
    // of its own, which would darken the one below.
    on.Fill([](glm::vec2 p) { return sdf::Circle(p, {32, 31}, 25); }, cute.record);
    on.Fill([](glm::vec2 p) { return sdf::Ring(p, {32, 31}, 23.0f, 1.5f); }, Hex("#ffffff", 0.7f));
    DrawGlyph(on, "Check", {32, 32}, 30, Hex("#ffffff"), false);
    SaveSprite(on, out, "UI/Pad/RecordingCheck");
    paths.insert(paths.end(), {"UI/Pad/RecordingBack", "UI/Pad/RecordingCheck"});
  }
  return paths;
}

}  // namespace art

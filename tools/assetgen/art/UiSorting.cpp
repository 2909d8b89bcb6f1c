/*
 * Draws the art of the sorting board: a glass tube split into a back and a front layer, its glow,
 * and a creature with its shadow and halo. The tube layers share one canvas size and the same
 * centre and half-size, so they line up when laid over each other at the same scale. The paths are
 * listed by hand at the end, so a new sprite needs both a SaveSprite call and an entry there.
 */
#include "Sdf.h"
#include "UiArt.h"

namespace art {

std::vector<std::string> GenerateSortingArt(const std::filesystem::path& out) {
  std::vector<std::string> paths;
  const float w = 180.0f, h = 520.0f;
  // The body is centred at (90, 274) and spans x 28..152 and y 48..500; the 14 px shift down makes
  // room for the wider lip at the top.
  const glm::vec2 c(w * 0.5f, h * 0.5f + 14.0f);
  const glm::vec2 half(62.0f, h * 0.5f - 34.0f);
  auto body = [&](glm::vec2 p) { return sdf::RoundBox(p, c, half, 60.0f); };
  {  // The tube behind the creatures: tinted glass with a rim.
    Raster r(static_cast<int>(w), static_cast<int>(h));
    r.Shadow(body, {0, 8}, 14, Hex("#000000", 0.25f));
    r.Fill(body, [&](glm::vec2 p) {
      // Runs from 0 at the left wall (x 28) to 1 at the right wall (x 152), so the tint changes
      // across the tube and not along it.
      const float t = (p.x - (c.x - half.x)) / (2 * half.x);
      return Mix(Hex("#dff4ff", 0.42f), Hex("#bfe3ff", 0.3f), t);
    });
    r.Fill([&](glm::vec2 p) { return std::abs(body(p)) - 3.5f; }, Hex("#ffffff", 0.85f));
    // The lip spans x 14..166 and y 42..66, and is drawn after the rim line so that it covers the
    // line where the tube's top curves.
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, {c.x, c.y - half.y + 6}, {half.x + 14, 12}, 12);
        },
        Hex("#ffffff", 0.92f));
    r.Fill(
        [&](glm::vec2 p) {
          return std::abs(sdf::RoundBox(p, {c.x, c.y - half.y + 6}, {half.x + 14, 12}, 12)) - 1.5f;
        },
        Hex("#9fc9e6"));
    SaveSprite(r, out, "UI/Sorting/Tube");
  }
  {  // Glass highlights drawn over the creatures.
    Raster r(static_cast<int>(w), static_cast<int>(h));
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, {c.x - half.x + 22, c.y + 10}, {9, half.y - 70}, 9);
        },
        Hex("#ffffff", 0.5f), 4.0f);
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, {c.x + half.x - 18, c.y + 40}, {4, half.y * 0.4f}, 4);
        },
        Hex("#ffffff", 0.3f), 3.0f);
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::Circle(p, {c.x - half.x + 22, c.y - half.y + 50}, 7);
        },
        Hex("#ffffff", 0.6f), 3.0f);
    SaveSprite(r, out, "UI/Sorting/TubeFront");
  }
  {  // A glow behind a container that is full of one kind.
    Raster r(static_cast<int>(w), static_cast<int>(h));
    // Subtracting 6 from the distance grows the outline by 6 px on all sides, so the glow shows
    // around the tube.
    r.Fill([&](glm::vec2 p) { return body(p) - 6.0f; }, Hex("#fff3a0", 0.9f), 30.0f);
    SaveSprite(r, out, "UI/Sorting/Glow");
  }
  {  // A creature body to tint per kind, with a friendly face, and its shadow.
    Raster r(128, 128);
    auto blob = [](glm::vec2 p) {
      // The smooth union melts the two ears into the body; a plain union would leave a crease
      // where they meet.
      return sdf::SmoothUnion(sdf::Ellipse(p, {64, 70}, {50, 44}),
                              sdf::Union(sdf::Circle(p, {36, 34}, 12), sdf::Circle(p, {92, 34}, 12)), 10.0f);
    };
    r.Fill(blob, [](glm::vec2 p) {
      // The light is centred at the upper left. Squaring t keeps the middle bright: 40 px away t
      // is 0.5, but the mix is just 0.25.
      const float t = glm::clamp(glm::length(p - glm::vec2(50, 46)) / 80.0f, 0.0f, 1.0f);
      return Mix(Hex("#ffffff"), Hex("#cfc8d6"), t * t);
    });
    for (float x : {48.0f, 80.0f}) {
      r.Fill([x](glm::vec2 p) { return sdf::Ellipse(p, {x, 66}, {9, 11}); }, Hex("#2a1f2e"));
      r.Fill([x](glm::vec2 p) { return sdf::Circle(p, {x - 3, 62}, 3.2f); }, Hex("#ffffff"));
    }
    r.Fill(
        [](glm::vec2 p) {
          return sdf::Arc(p, {64, 80}, 10, 2.2f, 3.14159f * 1.15f, 3.14159f * 1.85f);
        },
        Hex("#2a1f2e"));
    SaveSprite(r, out, "UI/Sorting/Creature");
    Raster s(128, 48);
    s.Fill([](glm::vec2 p) { return sdf::Ellipse(p, {64, 24}, {44, 12}); }, Hex("#000000", 0.3f), 14.0f);
    SaveSprite(s, out, "UI/Sorting/CreatureShadow");
  }
  {  // A soft light behind a creature, tinted per side: it lifts dark creatures off a dark board.
    Raster r(128, 128);
    r.Fill([](glm::vec2 p) { return sdf::Circle(p, {64, 64}, 34); }, Hex("#ffffff", 0.85f), 40.0f);
    SaveSprite(r, out, "UI/Sorting/Halo");
  }
  paths.insert(paths.end(), {"UI/Sorting/Tube", "UI/Sorting/TubeFront", "UI/Sorting/Glow", "UI/Sorting/Creature",
                             "UI/Sorting/CreatureShadow", "UI/Sorting/Halo"});
  return paths;
}

}  // namespace art

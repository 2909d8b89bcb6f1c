/*
 * Draws the white icon glyphs from signed distances. A table maps a glyph's name to a distance
 * function in a box from -1 to 1, so the shapes know nothing of pixels. DrawGlyph looks the name
 * up, scales the function to the wanted size and fills it, with a shadow first if asked.
 * GenerateIcons walks the same table and saves one sprite per entry, so a new entry becomes an
 * icon file and a name for DrawGlyph at once.
 */
#include <cmath>
#include <functional>
#include <map>

#include "Sdf.h"
#include "UiArt.h"

namespace art {

namespace {

using Glyph = std::function<float(glm::vec2)>;  // distance in glyph units, the box is [-1, 1]², y down
constexpr float kPi = 3.14159265f;

// from and to must differ, or the direction cannot be normalized. The tip ends a little past to:
// with to at x 0.7 the head runs from 0.32 to 0.75, and taking off 0.04 then grows it and rounds
// its corners.
float Arrow(glm::vec2 q, glm::vec2 from, glm::vec2 to, float w) {
  const glm::vec2 d = glm::normalize(to - from);
  const glm::vec2 n(-d.y, d.x);
  const glm::vec2 base = to - d * 0.38f;
  const float head = sdf::Polygon(q, {to + d * 0.05f, base + n * 0.32f, base - n * 0.32f}) - 0.04f;
  // The shaft runs 0.05 into the head so that no seam shows between them.
  return sdf::Union(sdf::Segment(q, from, base + d * 0.05f, w), head);
}

float Gear(glm::vec2 q) {
  float d = sdf::Circle(q, {0, 0}, 0.56f);
  for (int i = 0; i < 8; ++i) {
    // Turning the sample point by 45° steps lets one upright tooth stand for eight. A tooth spans
    // 0.48 to 0.88 from the centre, so it overlaps the 0.56 disc and leaves no gap.
    const glm::vec2 r = sdf::Rotate(q, {0, 0}, static_cast<float>(i) * kPi / 4.0f);
    d = sdf::Union(d, sdf::RoundBox(r, {0.0f, -0.68f}, {0.15f, 0.2f}, 0.06f));
  }
  return sdf::Subtract(d, sdf::Circle(q, {0, 0}, 0.24f));
}

float Microphone(glm::vec2 q) {
  float d = sdf::Segment(q, {0.0f, -0.5f}, {0.0f, -0.02f}, 0.27f);
  // Angles between π and 2π lie on the lower half of the screen, so this is a cradle under the
  // capsule. Its lowest point is y -0.12 + 0.46 = 0.34, where the stem starts.
  d = sdf::Union(d, sdf::Arc(q, {0.0f, -0.12f}, 0.46f, 0.075f, kPi * 1.05f, kPi * 1.95f));
  d = sdf::Union(d, sdf::Segment(q, {0.0f, 0.34f}, {0.0f, 0.66f}, 0.075f));
  return sdf::Union(d, sdf::Segment(q, {-0.3f, 0.7f}, {0.3f, 0.7f}, 0.075f));
}

float Lock(glm::vec2 q) {
  // Angles 0 to π give the upper half ring. It ends at x ±0.3, y -0.18, where the two legs take
  // over with the same half width and run down into the body, whose top is at -0.06.
  float d = sdf::Arc(q, {0.0f, -0.18f}, 0.3f, 0.1f, 0.0f, kPi);
  d = sdf::Union(d, sdf::Segment(q, {-0.3f, -0.18f}, {-0.3f, 0.1f}, 0.1f));
  d = sdf::Union(d, sdf::Segment(q, {0.3f, -0.18f}, {0.3f, 0.1f}, 0.1f));
  float body = sdf::RoundBox(q, {0.0f, 0.32f}, {0.5f, 0.38f}, 0.12f);
  body = sdf::Subtract(
      body, sdf::Union(sdf::Circle(q, {0.0f, 0.24f}, 0.1f), sdf::Segment(q, {0.0f, 0.26f}, {0.0f, 0.46f}, 0.05f)));
  return sdf::Union(d, body);
}

float Star(glm::vec2 q, float outer, float inner) {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top, as -90° points up with y down, and steps by 36° between outer and inner
    // points. The top point reaches the full 0.74 but the lowest ones only 0.74 · cos 36° ≈ 0.6,
    // so the 0.04 added to y brings the star nearer the middle.
    const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({std::cos(a) * r, std::sin(a) * r + 0.04f});
  }
  return sdf::Polygon(q, v) - 0.05f;
}

float Hand(glm::vec2 q) {
  float d = sdf::Segment(q, {-0.16f, -0.74f}, {-0.16f, 0.0f}, 0.15f);  // the pointing finger
  d = sdf::SmoothUnion(d, sdf::RoundBox(q, {0.06f, 0.36f}, {0.4f, 0.36f}, 0.2f), 0.08f);
  for (int i = 0; i < 3; ++i) {  // folded fingers
    const float x = 0.1f + static_cast<float>(i) * 0.17f;
    // The small blend width keeps the fingers distinct while still joining them to the palm.
    d = sdf::SmoothUnion(d, sdf::Circle(q, {x, 0.02f + static_cast<float>(i) * 0.03f}, 0.13f), 0.03f);
  }
  d = sdf::SmoothUnion(d, sdf::Segment(q, {-0.52f, 0.1f}, {-0.26f, 0.36f}, 0.13f), 0.06f);  // thumb
  // Knuckle lines keep the fingers readable at small sizes.
  for (int i = 0; i < 2; ++i) {
    // These x values lie midway between finger centres: 0.185 is between 0.1 and 0.27. The lines
    // are cut last, since a later smooth union could fill them again.
    const float x = 0.185f + static_cast<float>(i) * 0.17f;
    d = sdf::Subtract(d, sdf::Segment(q, {x, -0.06f}, {x, 0.1f}, 0.018f));
  }
  return d;
}

// The table is built once, on the first call, and kept. The keys serve as sprite file names too,
// so renaming one changes the output path.
const std::map<std::string, Glyph>& Glyphs() {
  static const std::map<std::string, Glyph> glyphs = {
      {"Play",
       [](glm::vec2 q) {
         // Subtracting from a polygon's distance grows it by that much and rounds its corners;
         // several glyphs below do the same.
         return sdf::Polygon(q, {{-0.4f, -0.62f}, {0.66f, 0.0f}, {-0.4f, 0.62f}}) - 0.1f;
       }},
      {"Stop",
       [](glm::vec2 q) {
         return sdf::RoundBox(q, {0, 0}, {0.52f, 0.52f}, 0.14f);
       }},
      {"Pause",
       [](glm::vec2 q) {
         return sdf::Union(sdf::RoundBox(q, {-0.28f, 0}, {0.16f, 0.58f}, 0.08f),
                           sdf::RoundBox(q, {0.28f, 0}, {0.16f, 0.58f}, 0.08f));
       }},
      {"Record",
       [](glm::vec2 q) {
         return sdf::Circle(q, {0, 0}, 0.6f);
       }},
      {"Settings", Gear},
      {"Restart",
       [](glm::vec2 q) {
         // A ring open at the top right, with an arrowhead at its end pointing on around the ring.
         const float a1 = kPi * 2.32f;
         const glm::vec2 c(0.0f, 0.04f);
         // a1 is given past a full turn because Arc needs it above a0. The ring sweeps 1.62π from
         // 126°, leaving a gap from 57.6° to 126°; with 0.32π instead, only the two round ends
         // would be drawn.
         const float d = sdf::Arc(q, c, 0.5f, 0.12f, kPi * 0.7f, a1);
         const glm::vec2 radial(std::cos(a1), -std::sin(a1));
         // The derivative of radial by the angle: the direction in which the ring runs on at its
         // end.
         const glm::vec2 along(-std::sin(a1), -std::cos(a1));
         const glm::vec2 end = c + radial * 0.5f;
         return sdf::Union(d, sdf::Polygon(q, {end + along * 0.34f, end + radial * 0.3f - along * 0.06f,
                                               end - radial * 0.3f - along * 0.06f}) -
                                  0.03f);
       }},
      {"Switch",
       [](glm::vec2 q) {
         return sdf::Union(Arrow(q, {-0.62f, -0.32f}, {0.7f, -0.32f}, 0.1f),
                           Arrow(q, {0.62f, 0.34f}, {-0.7f, 0.34f}, 0.1f));
       }},
      {"Home",
       [](glm::vec2 q) {
         const float roof = sdf::Polygon(q, {{0.0f, -0.74f}, {0.78f, -0.02f}, {-0.78f, -0.02f}}) - 0.06f;
         float body = sdf::RoundBox(q, {0.0f, 0.3f}, {0.5f, 0.38f}, 0.08f);
         // The door reaches y 0.70 and the body ends at 0.68, so the opening cuts through the
         // bottom edge. It is cut before the roof is added, which leaves the roof whole.
         body = sdf::Subtract(body, sdf::RoundBox(q, {0.0f, 0.44f}, {0.14f, 0.26f}, 0.06f));
         return sdf::Union(roof, body);
       }},
      {"Close",
       [](glm::vec2 q) {
         return sdf::Union(sdf::Segment(q, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.14f),
                           sdf::Segment(q, {0.5f, -0.5f}, {-0.5f, 0.5f}, 0.14f));
       }},
      {"Microphone", Microphone},
      {"Trash",
       [](glm::vec2 q) {
         float d = sdf::Polygon(q, {{-0.46f, -0.36f}, {0.46f, -0.36f}, {0.36f, 0.7f}, {-0.36f, 0.7f}}) - 0.04f;
         for (float x : {-0.18f, 0.0f, 0.18f}) d = sdf::Subtract(d, sdf::Segment(q, {x, -0.16f}, {x, 0.5f}, 0.045f));
         // The lid's underside is at y -0.43 and the can's rounded top at -0.40, which leaves a
         // thin gap between them.
         d = sdf::Union(d, sdf::RoundBox(q, {0.0f, -0.5f}, {0.6f, 0.07f}, 0.06f));
         return sdf::Union(d, sdf::RoundBox(q, {0.0f, -0.62f}, {0.18f, 0.08f}, 0.06f));
       }},
      {"Check",
       [](glm::vec2 q) {
         return sdf::Union(sdf::Segment(q, {-0.52f, 0.02f}, {-0.16f, 0.4f}, 0.14f),
                           sdf::Segment(q, {-0.16f, 0.4f}, {0.56f, -0.42f}, 0.14f));
       }},
      {"Lock", Lock},
      {"Next",
       [](glm::vec2 q) {
         return Arrow(q, {-0.62f, 0.0f}, {0.7f, 0.0f}, 0.13f);
       }},
      {"Back",
       [](glm::vec2 q) {
         return Arrow(q, {0.62f, 0.0f}, {-0.7f, 0.0f}, 0.13f);
       }},
      {"Map",
       [](glm::vec2 q) {
         float d = sdf::SmoothUnion(sdf::Circle(q, {0.0f, -0.22f}, 0.44f),
                                    sdf::Polygon(q, {{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.0f, 0.72f}}), 0.1f);
         return sdf::Subtract(d, sdf::Circle(q, {0.0f, -0.22f}, 0.18f));
       }},
      {"Star", [](glm::vec2 q) { return Star(q, 0.74f, 0.32f); }},
      {"Note",
       [](glm::vec2 q) {
         // The ellipse itself is upright: turning the sample point about its centre tilts the
         // drawn shape the other way.
         float d = sdf::Ellipse(sdf::Rotate(q, {-0.22f, 0.5f}, -0.4f), {-0.22f, 0.5f}, {0.26f, 0.19f});
         d = sdf::Union(d, sdf::Segment(q, {0.02f, 0.46f}, {0.02f, -0.66f}, 0.07f));
         return sdf::Union(d, sdf::Segment(q, {0.02f, -0.66f}, {0.44f, -0.3f}, 0.09f));
       }},
      {"Hand", Hand},
      {"Volume",
       [](glm::vec2 q) {
         float d =
             sdf::Polygon(
                 q, {{-0.7f, -0.2f}, {-0.4f, -0.2f}, {-0.05f, -0.56f}, {-0.05f, 0.56f}, {-0.4f, 0.2f}, {-0.7f, 0.2f}}) -
             0.05f;
         // The two waves share a centre and span 54° to either side of +x. A negative a0 works
         // because Arc wraps its angle to start there.
         d = sdf::Union(d, sdf::Arc(q, {-0.05f, 0.0f}, 0.32f, 0.07f, -kPi * 0.3f, kPi * 0.3f));
         return sdf::Union(d, sdf::Arc(q, {-0.05f, 0.0f}, 0.6f, 0.07f, -kPi * 0.3f, kPi * 0.3f));
       }},
      {"Sun",
       [](glm::vec2 q) {
         float d = sdf::Circle(q, {0, 0}, 0.34f);
         for (int i = 0; i < 8; ++i) {
           const float a = static_cast<float>(i) * kPi / 4.0f;
           const glm::vec2 dir(std::cos(a), std::sin(a));
           // With its round cap a ray starts at 0.45, clear of the disc's edge at 0.34.
           d = sdf::Union(d, sdf::Segment(q, dir * 0.52f, dir * 0.74f, 0.07f));
         }
         return d;
       }},
      {"Picture",  // a framed landscape: the picture-quality setting
       [](glm::vec2 q) {
         const float frame = sdf::Subtract(sdf::RoundBox(q, {0.0f, 0.0f}, {0.74f, 0.58f}, 0.14f),
                                           sdf::RoundBox(q, {0.0f, 0.0f}, {0.58f, 0.42f}, 0.05f));
         // The base corners match the frame's inner edges, x ±0.58 and y 0.42, so the hills stand
         // on the frame without a gap.
         const float hills =
             sdf::Polygon(q, {{-0.58f, 0.42f}, {-0.2f, -0.08f}, {0.06f, 0.2f}, {0.26f, 0.0f}, {0.58f, 0.42f}});
         return sdf::Union(frame, sdf::Union(hills, sdf::Circle(q, {0.28f, -0.2f}, 0.11f)));
       }},
      {"Moon",
       [](glm::vec2 q) {
         return sdf::Subtract(sdf::Circle(q, {0, 0}, 0.62f), sdf::Circle(q, {0.3f, -0.24f}, 0.5f));
       }},
  };
  return glyphs;
}

}  // namespace

void DrawGlyph(Raster& r, const std::string& name, glm::vec2 centre, float size, glm::vec4 color, bool shadow) {
  // An unknown name throws std::out_of_range here.
  const Glyph& g = Glyphs().at(name);
  const float unit = size * 0.5f;
  // Positions are divided by unit and distances multiplied by it, so the result is in pixels again
  // and edge softness means the same at any size. At size 104, unit is 52 and a 0.1 stroke becomes
  // 5.2 pixels.
  auto shape = [&](glm::vec2 p) { return g((p - centre) / unit) * unit; };
  // Left, top, right and bottom limits for the fills. There is more room below because the shadow
  // is shifted down; a glyph drawn beyond them would be cut off.
  const glm::vec4 box(centre.x - unit * 1.2f, centre.y - unit * 1.2f, centre.x + unit * 1.2f, centre.y + unit * 1.3f);
  if (shadow) {
    const glm::vec2 off(0.0f, size * 0.035f);
    // The added distance shrinks the shadow shape by 1% of the size before its soft edge spreads
    // it.
    r.Fill([&](glm::vec2 p) { return shape(p - off) + size * 0.01f; }, glm::vec4(0.12f, 0.05f, 0.18f, 0.3f),
           size * 0.05f, box);
  }
  r.Fill(shape, color, 1.0f, box);
}

std::vector<std::string> GenerateIcons(const std::filesystem::path& outDir) {
  std::vector<std::string> paths;
  for (const auto& [name, glyph] : Glyphs()) {
    Raster r(128, 128);
    DrawGlyph(r, name, {64.0f, 62.0f}, 104.0f, glm::vec4(1.0f));
    paths.push_back("UI/Icons/" + name);
    SaveSprite(r, outDir, paths.back());
  }
  return paths;
}

}  // namespace art

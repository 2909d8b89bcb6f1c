/*
 * Paints the two stage backdrops entirely in code and saves them as sprites. Each picture is built
 * from back to front: sky, light, clouds, then lines of hills with things placed between them, so
 * a later hill can cover the feet of what stands behind it. Shapes are signed distances, negative
 * inside, mostly with a box that limits the pixels visited. Y grows downwards. Placement comes
 * from one random sequence per picture, so an added or removed draw shifts everything placed after
 * it.
 */
#include <cmath>
#include <cstdint>

#include "Sdf.h"
#include "UiArt.h"

namespace art {

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A small deterministic generator, so the pictures are the same on every machine.
class Random {
 public:
  // The seed must not be 0: shifts and exclusive ors of 0 give 0 forever, and every draw would be
  // the same.
  explicit Random(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the low 24 bits and divides by 2^24. A float holds such numbers exactly, so the result
    // is at least 0 and stays below 1.
    return static_cast<float>(state_ & 0xffffff) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t state_;
};

glm::vec4 Gradient3(glm::vec4 top, glm::vec4 mid, glm::vec4 bottom, float t) {
  return t < 0.5f ? Mix(top, mid, t * 2.0f) : Mix(mid, bottom, (t - 0.5f) * 2.0f);
}

// A line of hills: the ground lies below base + the sum of waves; distance along y, scaled
// by the slope so the edge stays about one pixel soft.
void Hills(Raster& r, float base, float amp, float wavelength, float phase, glm::vec4 top, glm::vec4 bottom) {
  auto height = [=](float x) {
    // The weights 0.6 and 0.4 add up to 1, so the line stays within base plus or minus amp: 650 to
    // 790 for base 720 and amp 70. The wavelength divides x inside the sine, so a full wave is 2
    // pi times as long, about 1634 pixels for 260.
    return base -
           amp * (0.6f * std::sin(x / wavelength + phase) + 0.4f * std::sin(x / (wavelength * 0.47f) + phase * 2.3f));
  };
  r.Fill(
      [&](glm::vec2 p) {
        const float hy = height(p.x);
        const float slope = (height(p.x + 1.0f) - hy);
        // Below the line hy - p.y is negative, which means inside. The root turns the vertical gap
        // into an approximate distance to the slope: at slope 1, a gap of 10 counts as about 7.1.
        return (hy - p.y) / std::sqrt(1.0f + slope * slope);
      },
      [&](glm::vec2 p) {
        // The colour runs from the highest possible crest, base - amp, down to the bottom of the
        // picture, and not from the local edge.
        return Mix(top, bottom, glm::clamp((p.y - (base - amp)) / (kHeight - base + amp), 0.0f, 1.0f));
      },
      1.5f, {0.0f, base - amp * 1.1f, kWidth, kHeight});
}

void Cloud(Raster& r, glm::vec2 c, float s, glm::vec4 color, glm::vec4 shade) {
  auto shape = [&](glm::vec2 p) {
    // The base is a pill, since its corner radius equals its half height; three circles are then
    // blended in with soft joints.
    float d = sdf::RoundBox(p, c + glm::vec2(0, 30 * s), {130 * s, 30 * s}, 30 * s);
    d = sdf::SmoothUnion(d, sdf::Circle(p, c + glm::vec2(-60 * s, 0), 55 * s), 12 * s);
    d = sdf::SmoothUnion(d, sdf::Circle(p, c + glm::vec2(20 * s, -25 * s), 75 * s), 12 * s);
    return sdf::SmoothUnion(d, sdf::Circle(p, c + glm::vec2(95 * s, 5 * s), 48 * s), 12 * s);
  };
  // The box must enclose the whole cloud or it would be cut off. The highest circle reaches 100 s
  // above the centre and the box 120 s, which leaves room for the soft edge.
  const glm::vec4 box(c.x - 200 * s, c.y - 120 * s, c.x + 200 * s, c.y + 90 * s);
  r.Fill(
      shape, [&](glm::vec2 p) { return Mix(color, shade, glm::clamp((p.y - c.y + 40 * s) / (100 * s), 0.0f, 1.0f)); },
      2.0f, box);
}

void BareTree(Raster& r, Random& rnd, glm::vec2 root, float length, float angle, float width, int depth,
              glm::vec4 color) {
  // Angle 0 points straight up, because y grows downwards; positive angles lean to the right.
  const glm::vec2 tip = root + length * glm::vec2(std::sin(angle), -std::cos(angle));
  const glm::vec4 box(std::min(root.x, tip.x) - width - 2, std::min(root.y, tip.y) - width - 2,
                      std::max(root.x, tip.x) + width + 2, std::max(root.y, tip.y) + width + 2);
  r.Fill([&](glm::vec2 p) { return sdf::Segment(p, root, tip, width); }, color, 1.0f, box);
  // The segment is drawn before this test, so depth 4 gives five levels: 1 + 2 + 4 + 12 + 36 = 55
  // segments. Raising the depth multiplies the work.
  if (depth == 0) return;
  const int branches = depth > 2 ? 2 : 3;
  for (int i = 0; i < branches; ++i) {
    // Even branches turn left and odd ones right, so where there are three, two go left.
    const float spread = rnd.Range(0.35f, 0.75f) * (i % 2 ? 1.0f : -1.0f);
    BareTree(r, rnd, tip, length * rnd.Range(0.6f, 0.78f), angle + spread, width * 0.66f, depth - 1, color);
  }
}

Raster CuteBackground() {
  const Palette& pal = Palette::Cute();
  Raster r(kWidth, kHeight);
  r.PaintAll([&](glm::vec2 p) {
    return Gradient3(pal.skyTop, pal.skyMid, pal.skyBottom,
                     p.y / (kHeight * 0.75f) > 1.0f ? 1.0f : p.y / (kHeight * 0.75f));
  });
  const glm::vec2 sun(1560, 200);
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, sun, 150); }, Hex("#fff6c9", 0.55f), 220.0f,
         {sun.x - 420, sun.y - 420, sun.x + 420, sun.y + 420});
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, sun, 92); }, pal.light, 2.0f, {sun.x - 100, 90, sun.x + 100, 300});
  Random rnd(7);
  const glm::vec2 clouds[] = {{300, 190}, {860, 120}, {1250, 330}, {1780, 420}, {560, 420}};
  const float sizes[] = {1.1f, 0.8f, 0.9f, 0.7f, 0.6f};
  for (int i = 0; i < 5; ++i) Cloud(r, clouds[i], sizes[i], pal.cloud, Hex("#e9f1ff"));
  Hills(r, 720, 70, 260, 0.4f, pal.far, Mix(pal.far, pal.middle, 0.5f));
  // Round trees on the middle hills.
  for (int i = 0; i < 9; ++i) {
    // Nine trees 215 pixels apart start at 90 and end at 1810, each moved by up to 40. They are
    // drawn before the hills at 850, which can hide the lower trunks.
    const float x = 90.0f + static_cast<float>(i) * 215.0f + rnd.Range(-40, 40);
    const float y = 770.0f + rnd.Range(-30, 20);
    const float s = rnd.Range(0.7f, 1.1f);
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::RoundBox(p, {x, y + 30 * s}, {8 * s, 34 * s}, 4);
        },
        Hex("#b98a63"), 1.0f, {x - 20, y - 10, x + 20, y + 80 * s});
    r.Fill(
        [&](glm::vec2 p) {
          return sdf::Circle(p, {x, y - 10 * s}, 42 * s);
        },
        [&](glm::vec2 p) {
          return Mix(Hex("#8fdc86"), Hex("#5fbf6a"), glm::clamp((p.y - y + 50 * s) / (90 * s), 0.0f, 1.0f));
        },
        1.5f, {x - 50 * s, y - 60 * s, x + 50 * s, y + 40 * s});
  }
  Hills(r, 850, 60, 330, 2.1f, pal.middle, Mix(pal.middle, pal.near, 0.6f));
  Hills(r, 960, 45, 420, 4.0f, pal.near, Hex("#5fb86a"));
  // Flowers in the near grass.
  const glm::vec4 petals[] = {Hex("#ffffff"), Hex("#ffd1e1"), Hex("#fff1a8")};
  for (int i = 0; i < 60; ++i) {
    const glm::vec2 c(rnd.Range(10, kWidth - 10), rnd.Range(985, kHeight - 10));
    const glm::vec4 col = petals[i % 3];
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, 6); }, col, 1.0f, {c.x - 8, c.y - 8, c.x + 8, c.y + 8});
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, 2.2f); }, Hex("#ffb347"), 1.0f,
           {c.x - 4, c.y - 4, c.x + 4, c.y + 4});
  }
  return r;
}

Raster ScaryBackground() {
  const Palette& pal = Palette::Scary();
  Raster r(kWidth, kHeight);
  r.PaintAll([&](glm::vec2 p) {
    return Gradient3(pal.skyTop, pal.skyMid, pal.skyBottom, glm::clamp(p.y / (kHeight * 0.78f), 0.0f, 1.0f));
  });
  Random rnd(13);
  for (int i = 0; i < 140; ++i) {
    const glm::vec2 c(rnd.Range(0, kWidth), rnd.Range(0, 620));
    const float s = rnd.Range(0.8f, 2.2f);
    const float a = rnd.Range(0.35f, 0.95f);
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, s); }, Hex("#fff6e0", a), 1.2f,
           {c.x - 4, c.y - 4, c.x + 4, c.y + 4});
  }
  const glm::vec2 moon(1480, 250);
  // The halo is drawn first with a very wide soft edge and a correspondingly large box; the sharp
  // moon disc then covers its middle.
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, moon, 170); }, Hex("#c9a6ff", 0.35f), 260.0f,
         {moon.x - 520, moon.y - 520, moon.x + 520, moon.y + 520});
  r.Fill([&](glm::vec2 p) { return sdf::Circle(p, moon, 130); },
         [&](glm::vec2 p) {
           return Mix(pal.light, Hex("#d9c9b0"), glm::clamp((p.x - moon.x + 130) / 260.0f, 0.0f, 1.0f));
         },
         2.0f, {moon.x - 140, moon.y - 140, moon.x + 140, moon.y + 140});
  // Each entry is an offset from the moon's centre and a radius. The farthest reaches about 81
  // pixels out, well inside the disc's 130.
  const glm::vec3 craters[] = {{-40, -30, 22}, {35, 25, 16}, {-10, 55, 12}, {55, -45, 10}};
  for (const auto& cr : craters) {
    const glm::vec2 c = moon + glm::vec2(cr.x, cr.y);
    r.Fill([&](glm::vec2 p) { return sdf::Circle(p, c, cr.z); }, Hex("#bfae96", 0.55f), 2.0f,
           {c.x - 30, c.y - 30, c.x + 30, c.y + 30});
  }
  // Drifting clouds across the moon.
  Cloud(r, {1300, 330}, 0.9f, Hex("#3a2150", 0.75f), Hex("#2a1640", 0.75f));
  Cloud(r, {420, 240}, 1.0f, Hex("#2e1a44", 0.7f), Hex("#22123a", 0.7f));
  Hills(r, 760, 70, 280, 1.0f, pal.far, Mix(pal.far, pal.middle, 0.5f));
  // Bare trees on the far ridge and a larger one in front.
  for (int i = 0; i < 6; ++i) {
    const float x = 120.0f + static_cast<float>(i) * 330.0f + rnd.Range(-60, 60);
    BareTree(r, rnd, {x, 850}, rnd.Range(120, 160), rnd.Range(-0.1f, 0.1f), 9, 4, Hex("#160b22"));
  }
  // Fog over the valley.
  r.Fill([](glm::vec2 p) { return std::abs(p.y - 840.0f) - 30.0f; }, Hex("#6b3f8a", 0.22f), 70.0f,
         {0, 700, kWidth, 980});
  // Drawn after the fog and the far trees, so this hill stands in front of both.
  Hills(r, 880, 60, 360, 3.3f, pal.middle, Mix(pal.middle, pal.near, 0.6f));
  BareTree(r, rnd, {230, 1010}, 270, 0.12f, 20, 5, pal.near);
  BareTree(r, rnd, {1750, 1010}, 210, -0.15f, 16, 5, pal.near);
  // Gravestones in the near ground.
  for (int i = 0; i < 5; ++i) {
    const float x = 520.0f + static_cast<float>(i) * 210.0f + rnd.Range(-30, 30);
    const float y = 975.0f + rnd.Range(-10, 10);
    const float tilt = rnd.Range(-0.12f, 0.12f);
    r.Fill(
        [&](glm::vec2 p) {
          // The sample point is turned about the foot of the stone instead of the shape itself, so
          // box and circle can be written upright and still tilt together.
          const glm::vec2 q = sdf::Rotate(p, {x, y}, tilt);
          return sdf::Union(sdf::RoundBox(q, {x, y - 20}, {28, 40}, 6), sdf::Circle(q, {x, y - 52}, 28));
        },
        Hex("#2d2240"), 1.5f, {x - 60, y - 110, x + 60, y + 40});
  }
  Hills(r, 1000, 35, 440, 5.2f, pal.near, Hex("#05020a"));
  // A few bats against the sky.
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 c(rnd.Range(200, 1200), rnd.Range(120, 420));
    const float s = rnd.Range(0.7f, 1.3f);
    r.Fill(
        [&](glm::vec2 p) {
          // The bat is described at unit scale, so the point is divided by s and the distance
          // multiplied by s again at the end. Without the second step the soft edge would vary
          // with the bat's size.
          const glm::vec2 q = (p - c) / s;
          float d = sdf::Ellipse(q, {0, 0}, {7, 9});
          for (float side : {-1.0f, 1.0f}) {
            d = sdf::Union(
                d,
                sdf::Polygon(q, {{side * 4, -3}, {side * 30, -12}, {side * 24, 2}, {side * 16, -1}, {side * 10, 6}}));
          }
          return d * s;
        },
        Hex("#0a0510"), 1.0f, {c.x - 40 * s, c.y - 20 * s, c.x + 40 * s, c.y + 20 * s});
  }
  return r;
}

}  // namespace

std::vector<std::string> GenerateBackgrounds(const std::filesystem::path& out) {
  // The returned names repeat the paths given to SaveSprite and must be changed together with
  // them.
  SaveSprite(CuteBackground(), out, "UI/Backgrounds/Cute");
  SaveSprite(ScaryBackground(), out, "UI/Backgrounds/Scary");
  return {"UI/Backgrounds/Cute", "UI/Backgrounds/Scary"};
}

}  // namespace art

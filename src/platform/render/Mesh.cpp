#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::meshes {

namespace {

// A point of a profile curve in the (radius, y) half-plane, with its outward normal there.
struct ProfilePoint {
  float r;
  float y;
  glm::vec2 normal;  // (radial, y)
};
// Consecutive points of one strip are joined by triangles; separate strips meet at hard edges.
using Strip = std::vector<ProfilePoint>;

// Revolves the strips around the y axis. A strip must run so that its outward normal is its
// tangent turned clockwise, i.e. (dy, -dr): then the triangles wind counter-clockwise seen from outside.
std::shared_ptr<Mesh> Lathe(const std::vector<Strip>& strips, int segments) {
  auto mesh = std::make_shared<Mesh>();
  segments = std::max(segments, 3);
  const int columns = segments + 1;  // the seam column is duplicated
  for (const Strip& strip : strips) {
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (const ProfilePoint& p : strip) {
      const glm::vec2 n = glm::normalize(p.normal);
      for (int j = 0; j < columns; ++j) {
        const float a = glm::two_pi<float>() * static_cast<float>(j % segments) / static_cast<float>(segments);
        const float s = std::sin(a);
        const float c = std::cos(a);
        mesh->positions.emplace_back(p.r * s, p.y, p.r * c);
        mesh->normals.emplace_back(n.x * s, n.y, n.x * c);
      }
    }
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
      const bool lowPole = strip[i].r <= 0.0f;
      const bool highPole = strip[i + 1].r <= 0.0f;
      for (int j = 0; j < segments; ++j) {
        const uint32_t a = base + static_cast<uint32_t>(i * columns + j);
        const uint32_t b = a + 1;
        const uint32_t c = a + static_cast<uint32_t>(columns);
        const uint32_t d = c + 1;
        if (!lowPole) mesh->indices.insert(mesh->indices.end(), {a, b, d});
        if (!highPole) mesh->indices.insert(mesh->indices.end(), {a, d, c});
      }
    }
  }
  return mesh;
}

// A quarter or half circle of a round profile: angles from `from` to `to` (radians, 0 = outward).
void AppendArc(Strip& strip, float radius, float centreY, float from, float to, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float r = std::abs(c) < 1e-5f ? 0.0f : radius * c;  // exact zero at the poles
    strip.push_back({r, centreY + radius * s, {c, s}});
  }
}

Strip Cap(float radius, float y, bool top) {
  if (top) return {{radius, y, {0.0f, 1.0f}}, {0.0f, y, {0.0f, 1.0f}}};
  return {{0.0f, y, {0.0f, -1.0f}}, {radius, y, {0.0f, -1.0f}}};
}

std::shared_ptr<Mesh> MakeRoundedBox(const glm::vec3& size, float radius, int steps) {
  const glm::vec3 h = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const glm::vec3 inner = h - r;
  // Grid coordinates across a face from -1 to 1: `steps` rows round each edge (spaced by angle, so
  // the curve is even), the flat middle needs none.
  std::vector<float> rounding;
  for (int k = 0; k <= std::max(steps, 1); ++k)
    rounding.push_back(
        1.0f - std::sin(glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(std::max(steps, 1))));
  auto coords = [&](float half, float in) {
    std::vector<float> c;
    for (float t : rounding) c.push_back(-(in + (half - in) * t) / half);
    for (auto it = rounding.rbegin(); it != rounding.rend(); ++it) c.push_back((in + (half - in) * *it) / half);
    return c;
  };
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  auto mesh = std::make_shared<Mesh>();
  for (const auto& f : faces) {
    const glm::vec3 au = glm::abs(f[1]), av = glm::abs(f[2]);
    const std::vector<float> us = coords(glm::dot(au, h), glm::dot(au, inner));
    const std::vector<float> vs = coords(glm::dot(av, h), glm::dot(av, inner));
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (float v : vs) {
      for (float u : us) {
        const glm::vec3 onBox = (f[0] + f[1] * u + f[2] * v) * h;
        const glm::vec3 core = glm::clamp(onBox, -inner, inner);
        const glm::vec3 out = onBox - core;
        const glm::vec3 normal = glm::length(out) > 1e-6f ? glm::normalize(out) : f[0];
        mesh->positions.push_back(core + normal * r);
        mesh->normals.push_back(normal);
      }
    }
    const auto nu = static_cast<uint32_t>(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
      for (uint32_t i = 0; i + 1 < nu; ++i) {
        const uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
        mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
      }
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
  Strip strip;
  AppendArc(strip, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), std::max(rings, 2));
  return Lathe({strip}, segments);
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int rings) {
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  const int steps = std::max(rings / 2, 2);
  Strip strip;
  AppendArc(strip, radius, -half, -glm::half_pi<float>(), 0.0f, steps);
  AppendArc(strip, radius, half, 0.0f, glm::half_pi<float>(), steps);
  return Lathe({strip}, segments);
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const Strip side = {{radius, -h, {1.0f, 0.0f}}, {radius, h, {1.0f, 0.0f}}};
  return Lathe({Cap(radius, -h, false), side, Cap(radius, h, true)}, segments);
}

std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments) {
  const float h = height * 0.5f;
  const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
  const Strip side = {{radius, -h, slant}, {0.0f, h, slant}};
  return Lathe({Cap(radius, -h, false), side}, segments);
}

std::shared_ptr<Mesh> MakeTorus(float majorRadius, float minorRadius, int segments, int sides) {
  Strip strip;
  sides = std::max(sides, 3);
  for (int i = 0; i <= sides; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i % sides) / static_cast<float>(sides);
    const float c = std::cos(a);
    const float s = std::sin(a);
    strip.push_back({majorRadius + minorRadius * c, minorRadius * s, {c, s}});
  }
  return Lathe({strip}, segments);
}

// Segments around an axis at low detail: two thirds, a multiple of four (so the points at 0, 90,
// 180 and 270 degrees stay), at least eight.
int LowSegments(int segments) { return std::min(segments, std::max(8, (segments * 2 / 3 + 2) / 4 * 4)); }

// Rings of a sphere at low detail: five eighths, even (so the equator stays), at least four.
int LowRings(int rings) { return std::min(rings, std::max(4, (rings * 5 / 8 + 1) / 2 * 2)); }

// Attaches `low` unless it has as many triangles as `mesh`.
std::shared_ptr<Mesh> WithLowDetail(std::shared_ptr<Mesh> mesh, std::shared_ptr<Mesh> low) {
  if (low->indices.size() < mesh->indices.size()) mesh->lowDetail = std::move(low);
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Box(const glm::vec3& size) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes u, v with u x v = normal (counter-clockwise from outside).
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      mesh->positions.push_back((f[0] + f[1] * c.x + f[2] * c.y) * h);
      mesh->normals.push_back(f[0]);
    }
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

// Each builder gives its mesh the same shape at the next lower counts as its low-detail
// version, and so on while the counts still drop.
std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int steps) {
  auto mesh = MakeRoundedBox(size, radius, steps);
  if (steps > 1) WithLowDetail(mesh, RoundedBox(size, radius, steps / 2));
  return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  auto mesh = MakeSphere(radius, segments, rings);
  const int s = LowSegments(segments), r = LowRings(rings);
  if (s != segments || r != rings) WithLowDetail(mesh, Sphere(radius, s, r));
  return mesh;
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
  auto mesh = MakeCapsule(radius, height, segments, rings);
  const int s = LowSegments(segments), r = std::max(4, rings * 3 / 4);
  if (s != segments || r < rings) WithLowDetail(mesh, Capsule(radius, height, s, r));
  return mesh;
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  auto mesh = MakeCylinder(radius, height, segments);
  if (LowSegments(segments) != segments) WithLowDetail(mesh, Cylinder(radius, height, LowSegments(segments)));
  return mesh;
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
  auto mesh = MakeCone(radius, height, segments);
  if (LowSegments(segments) != segments) WithLowDetail(mesh, Cone(radius, height, LowSegments(segments)));
  return mesh;
}

std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int segments, int sides) {
  auto mesh = MakeTorus(majorRadius, minorRadius, segments, sides);
  const int s = LowSegments(segments), d = LowSegments(sides);
  if (s != segments || d != sides) WithLowDetail(mesh, Torus(majorRadius, minorRadius, s, d));
  return mesh;
}

}  // namespace engine::meshes

#include "unlock/BlockMarks.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <vector>

#include "platform/render/Mesh.h"

namespace {

constexpr float kHeight = 0.025f;  // how far a mark stands out of its face
constexpr float kSink = 0.004f;    // its foot just under the face, so no seam shows
constexpr int kRingSegments = 20;

using Polygon = std::vector<glm::vec2>;  // convex, counter-clockwise in the face's (u, v)

// A face of the box: its centre, `u` along the way out (or any in-face axis on the two end
// faces), `v` across, `n` out of the face; u x v = n, so counter-clockwise stays outward.
struct Face {
  glm::vec3 centre;
  glm::vec3 u;
  glm::vec3 v;
  glm::vec3 n;
  glm::vec2 flat;  // the extent along u and v that is not rounded off
};

glm::vec3 At(const Face& face, glm::vec2 p, float height) {
  return face.centre + face.u * p.x + face.v * p.y + face.n * height;
}

void AddQuad(engine::Mesh& mesh, const glm::vec3 (&corners)[4], const glm::vec3& normal) {
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  for (const glm::vec3& c : corners) {
    mesh.positions.push_back(c);
    mesh.normals.push_back(normal);
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A polygon raised out of the face: its top and its side walls.
void AddPrism(engine::Mesh& mesh, const Face& face, const Polygon& polygon) {
  const auto top = static_cast<uint32_t>(mesh.positions.size());
  for (const glm::vec2& p : polygon) {
    mesh.positions.push_back(At(face, p, kHeight));
    mesh.normals.push_back(face.n);
  }
  for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
    mesh.indices.insert(mesh.indices.end(), {top, top + i, top + i + 1});
  for (size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec2 a = polygon[i];
    const glm::vec2 b = polygon[(i + 1) % polygon.size()];
    const glm::vec2 d = b - a;
    const glm::vec3 out = glm::normalize(face.u * d.y - face.v * d.x);
    AddQuad(mesh, {At(face, a, -kSink), At(face, b, -kSink), At(face, b, kHeight), At(face, a, kHeight)}, out);
  }
}

Polygon Rectangle(glm::vec2 centre, glm::vec2 half, float angle = 0.0f) {
  const glm::vec2 x(std::cos(angle), std::sin(angle));
  const glm::vec2 y(-x.y, x.x);
  return {centre - x * half.x - y * half.y, centre + x * half.x - y * half.y, centre + x * half.x + y * half.y,
          centre - x * half.x + y * half.y};
}

// An arrow along +u through the face's centre: a shaft and a wide head at the leading end.
void AddArrow(engine::Mesh& mesh, const Face& face) {
  const float length = std::min(face.flat.x * 0.9f, 1.5f);
  const float headWidth = std::min(face.flat.y * 0.74f, 0.6f);
  const float headLength = std::min(headWidth * 0.8f, length * 0.55f);
  const float shaftHalf = headWidth * 0.16f;
  const float tip = length * 0.5f;
  const float neck = tip - headLength;
  AddPrism(mesh, face, {{neck, -headWidth * 0.5f}, {tip, 0.0f}, {neck, headWidth * 0.5f}});
  // The shaft runs a little into the head, so the two read as one piece.
  const float tail = -length * 0.5f;
  const float shaftEnd = neck + headLength * 0.2f;
  AddPrism(mesh, face, Rectangle({(tail + shaftEnd) * 0.5f, 0.0f}, {(shaftEnd - tail) * 0.5f, shaftHalf}));
}

// The way out seen head on: a ring round a dot.
void AddTarget(engine::Mesh& mesh, const Face& face) {
  const float outer = std::min(std::min(face.flat.x, face.flat.y) * 0.36f, 0.3f);
  const float inner = outer * 0.68f;
  const float step = 2.0f * std::numbers::pi_v<float> / kRingSegments;
  Polygon dot;
  for (int i = 0; i < kRingSegments; ++i) {
    const float a0 = step * static_cast<float>(i);
    const float a1 = a0 + step;
    const glm::vec2 d0(std::cos(a0), std::sin(a0));
    const glm::vec2 d1(std::cos(a1), std::sin(a1));
    AddPrism(mesh, face, {d0 * inner, d0 * outer, d1 * outer, d1 * inner});
    dot.push_back(d0 * outer * 0.34f);
  }
  AddPrism(mesh, face, dot);
}

// The way out seen from behind: a cross.
void AddCross(engine::Mesh& mesh, const Face& face) {
  const float arm = std::min(std::min(face.flat.x, face.flat.y) * 0.34f, 0.28f);
  const glm::vec2 half(arm, arm * 0.26f);
  const float quarter = std::numbers::pi_v<float> * 0.25f;
  AddPrism(mesh, face, Rectangle({0.0f, 0.0f}, half, quarter));
  AddPrism(mesh, face, Rectangle({0.0f, 0.0f}, half, -quarter));
}

}  // namespace

std::shared_ptr<engine::Mesh> BlockMarks::Build(const glm::vec3& size, float cornerRadius, const glm::vec3& axis) {
  auto mesh = std::make_shared<engine::Mesh>();
  if (glm::length(axis) == 0.0f) return mesh;
  const glm::vec3 flat = glm::max(size - 2.0f * cornerRadius, glm::vec3(0.0f));
  for (int k = 0; k < 3; ++k) {
    for (const float sign : {1.0f, -1.0f}) {
      glm::vec3 n(0.0f);
      n[k] = sign;
      const glm::vec3 centre = n * size[k] * 0.5f;
      const float along = glm::dot(n, axis);
      // Beside the way out the arrow runs along it; on the two end faces any in-face axis does.
      glm::vec3 u = along == 0.0f ? axis : glm::vec3(0.0f);
      if (along != 0.0f) u[(k + 1) % 3] = 1.0f;
      const glm::vec3 v = glm::cross(n, u);
      const Face face{centre, u, v, n, {glm::dot(glm::abs(u), flat), glm::dot(glm::abs(v), flat)}};
      if (along > 0.0f)
        AddTarget(*mesh, face);
      else if (along < 0.0f)
        AddCross(*mesh, face);
      else
        AddArrow(*mesh, face);
    }
  }
  return mesh;
}

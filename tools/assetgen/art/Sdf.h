#pragma once

#include <glm/glm.hpp>
#include <vector>

// Signed distances in pixels (negative inside) of the 2D shapes the art is drawn from.
namespace art::sdf {

inline float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// A box centred at c with half size h and corner radius r.
inline float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  const glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + glm::min(glm::max(q.x, q.y), 0.0f) - r;
}

// A stroke from a to b, r wide on each side, with round ends.
inline float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

inline float Ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
  return glm::abs(glm::length(p - c) - r) - halfWidth;
}

// An ellipse (approximate distance, good enough near the edge).
inline float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
  const glm::vec2 q = (p - c) / radii;
  const float k = glm::length(q);
  return (k - 1.0f) * glm::min(radii.x, radii.y);
}

// A polygon with any winding (exact distance).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);

// A ring arc from angle a0 to a1 (radians, counter-clockwise from +x with y down the screen
// flipped, so angles turn like a clock read backwards) with round caps.
float Arc(glm::vec2 p, glm::vec2 c, float r, float halfWidth, float a0, float a1);

inline float Union(float a, float b) { return glm::min(a, b); }
inline float Subtract(float a, float b) { return glm::max(a, -b); }
inline float Intersect(float a, float b) { return glm::max(a, b); }
// Smooth union that blends shapes within k pixels of each other (blobs, clouds, hills).
inline float SmoothUnion(float a, float b, float k) {
  const float h = glm::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}

glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians);

}  // namespace art::sdf

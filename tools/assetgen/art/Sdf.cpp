/*
 * Computes the longer signed distances and the point rotation behind the drawn shapes; each result
 * depends on the arguments alone, so calls can come in any order.
 */
#include "Sdf.h"

#include <cmath>

namespace art::sdf {

// The nearest edge gives the squared distance, and a sign that flips at every edge crossing tells
// inside from outside. v needs at least one point.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i];
    const glm::vec2 w = p - v[i];
    const glm::vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = glm::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(glm::vec2 p, glm::vec2 c, float r, float halfWidth, float a0, float a1) {
  const glm::vec2 q = p - c;
  float a = std::atan2(-q.y, q.x);
  const float twoPi = 6.28318531f;
  while (a < a0) a += twoPi;
  while (a >= a0 + twoPi) a -= twoPi;
  // The angle now lies in [a0, a0 + 2π), so a1 must not be below a0. Past a1 the nearer end point
  // gives the round cap.
  if (a <= a1) return std::abs(glm::length(q) - r) - halfWidth;
  const glm::vec2 e0 = c + r * glm::vec2(std::cos(a0), -std::sin(a0));
  const glm::vec2 e1 = c + r * glm::vec2(std::cos(a1), -std::sin(a1));
  return glm::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
}

glm::vec2 Rotate(glm::vec2 p, glm::vec2 c, float radians) {
  const float cs = std::cos(radians), sn = std::sin(radians);
  const glm::vec2 q = p - c;
  return c + glm::vec2(cs * q.x - sn * q.y, sn * q.x + cs * q.y);
}

}  // namespace art::sdf

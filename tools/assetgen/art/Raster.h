#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace art {

// An RGBA picture drawn on the CPU: shapes given by signed distance functions (in pixels,
// negative inside) are anti-aliased over about one pixel and composited "over" what is there.
// Pixels are premultiplied while drawing, top row first, with (0, 0) the top-left corner.
class Raster {
 public:
  Raster(int width, int height) : width_(width), height_(height), px_(static_cast<size_t>(width * height)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec4 At(int x, int y) const;  // straight alpha

  // Paints colour(p) where sdf(p) < 0, with a soft edge `feather` pixels wide. Only the pixels in
  // the box (x0, y0, x1, y1) are visited (the whole picture by default).
  template <class Sdf, class Paint>
  void Fill(Sdf sdf, Paint paint, float feather = 1.0f, glm::vec4 box = glm::vec4(-1.0f)) {
    const glm::ivec4 b = Clip(box);
    for (int y = b.y; y < b.w; ++y) {
      for (int x = b.x; x < b.z; ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float d = sdf(p);
        const float cover = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        Blend(x, y, paint(p), cover);
      }
    }
  }
  template <class Sdf>
  void Fill(Sdf sdf, glm::vec4 color, float feather = 1.0f, glm::vec4 box = glm::vec4(-1.0f)) {
    Fill(
        sdf, [color](glm::vec2) { return color; }, feather, box);
  }
  // A soft shadow of the shape: opacity fading over `blur` pixels outside its edge.
  template <class Sdf>
  void Shadow(Sdf sdf, glm::vec2 offset, float blur, glm::vec4 color) {
    Fill([&](glm::vec2 p) { return sdf(p - offset) + blur * 0.35f; }, color, blur);
  }
  // Paints every pixel with colour(p) (gradients, skies).
  template <class ColorAt>
  void PaintAll(ColorAt colorAt) {
    Fill([](glm::vec2) { return -1e9f; }, colorAt);
  }

  bool WritePng(const std::string& path) const;

 private:
  glm::ivec4 Clip(glm::vec4 box) const;
  void Blend(int x, int y, glm::vec4 color, float cover);

  int width_;
  int height_;
  std::vector<glm::vec4> px_;  // premultiplied
};

}  // namespace art

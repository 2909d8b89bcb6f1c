#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Canvas2D.h"
#include "platform/render/CanvasRuns.h"
#include "platform/render/GlShader.h"

namespace engine {

class GpuCache;
struct RenderStats;

// Canvas2D on GL: every draw becomes textured triangles, grouped into runs of one texture
// (CanvasRuns) and sent to the GPU in one vertex stream whenever the clip changes and at the
// end of the pass.
class GlCanvas2D : public Canvas2D {
 public:
  GlCanvas2D(GpuCache& cache, RenderStats& stats);
  ~GlCanvas2D() override;
  bool Init(bool gles, std::string* error);

  // Starts a pass on the bound framebuffer of this pixel size; End() sends what is left.
  void Begin(glm::ivec2 size);
  void End();

  void DrawSprite(const Sprite* sprite, const glm::vec4& rect, const SpriteDraw& style) override;
  void DrawTexture(const Texture& texture, const glm::vec4& rect, const glm::vec4& color) override;
  void DrawText(const std::string& utf8, const glm::vec4& rect, const TextDraw& style) override;
  glm::vec2 MeasureText(const std::string& utf8, const TextDraw& style, float maxWidth) override;
  void PushClip(const glm::vec4& rect) override;
  void PopClip() override;
  void PushAlpha(float alpha) override;
  void PopAlpha() override;

  // A plain filled rectangle.
  void DrawRect(const glm::vec4& rect, const glm::vec4& color);

 private:
  struct Corner {
    glm::vec2 position;
    glm::vec2 uv;
  };
  void Use(unsigned texture);
  void Flush();
  void ApplyClip();
  void Triangle(const Corner& a, const Corner& b, const Corner& c, const glm::vec4& color, bool grey);
  // A quad from the rectangle (x, y, w, h) with texture coordinates uv (u0, v0 at the bottom-left; u1, v1).
  void Quad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, bool grey);
  // The part of the quad inside `clip` (x, y, w, h), with its texture coordinates cut to match.
  void ClippedQuad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& clip, const glm::vec4& color,
                   bool grey);
  void NineSlice(const Sprite& sprite, const glm::vec4& rect, const glm::vec4& uv, const SpriteDraw& style,
                 const glm::vec4& color, const glm::vec4* clip);
  void Radial(const glm::vec4& rect, const glm::vec4& uv, const SpriteDraw& style, const glm::vec4& color);

  GpuCache& cache_;
  RenderStats& stats_;
  GlShader shader_;
  int viewportUniform_ = -1;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  CanvasRuns runs_;
  std::vector<CanvasRuns::Run> merged_;
  unsigned texture_ = 0;
  glm::ivec2 size_{1};
  std::vector<glm::vec4> clips_;
  std::vector<float> alphas_;
};

}  // namespace engine

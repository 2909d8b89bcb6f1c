/*
 * Turns rectangles, sprites, pies and text into textured triangles and draws them with OpenGL in
 * batches. A draw picks its texture with Use(), and its shape is cut into triangles that
 * Triangle() queues in runs_; nothing is drawn until Flush(). Opacity is baked into the vertices
 * as they are queued, while the clip is GL scissor state, so a clip change has to flush first.
 * Init() must succeed before the first pass, and draws belong between Begin() and End().
 */
#include "platform/render/GlCanvas2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/FontAtlas.h"
#include "platform/render/Fonts.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"

namespace engine {

namespace {

// Positions are in pixels with the origin at the bottom-left: in a viewport 1280 wide, x = 320
// becomes 320 / 1280 * 2 - 1 = -0.5.
const char* kVertex = R"(
uniform vec2 uViewport;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
in float aGrey;
out vec2 vUv;
out vec4 vColor;
out float vGrey;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGrey = aGrey;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Textures hold premultiplied alpha; the output is premultiplied too.
const char* kFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vGrey;
layout(location = 0) out vec4 fragColor;
void main() {
  // The mip level follows the less squeezed direction on screen: the middle of a 9-slice plate,
  // squeezed along one axis only, keeps its edges sharp instead of bleeding past the outline.
  vec2 texel = vUv * vec2(textureSize(uTexture, 0));
  float squeeze = min(length(dFdx(texel)), length(dFdy(texel)));
  float lod = max(0.0, log2(max(squeeze, 1e-6)));
  vec4 c = textureLod(uTexture, vUv, lod) * vec4(vColor.rgb * vColor.a, vColor.a);
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(luma), vGrey);
  fragColor = c;
}
)";

// Clamping first makes colours above 1 saturate instead of wrapping round in the byte; 0.5 gives
// 127.5, rounded to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The box holds two corners (u0, v0, u1, v1), not a corner and a size as the rectangles do.
glm::vec2 Lerp(const glm::vec4& box, glm::vec2 t) {
  return {box.x + (box.z - box.x) * t.x, box.y + (box.w - box.y) * t.y};
}

// Texture coordinates of the sprite: (u0, v0) at its bottom-left corner, (u1, v1) at the top-right.
glm::vec4 SpriteUv(const Sprite& sprite) {
  const Image& image = sprite.texture->image;
  // At least 1, so that an empty image does not divide by zero.
  const float w = static_cast<float>(std::max(image.width, 1));
  const float h = static_cast<float>(std::max(image.height, 1));
  // The sprite's rectangle counts rows downwards from the top, so its bottom edge is y + height. A
  // 32x16 sprite at (0, 0) of a 64x64 image gives u 0 to 0.5, v0 = 16 / 64 = 0.25 and v1 = 0: v
  // falls as the screen position rises.
  return {sprite.rect.x / w, (sprite.rect.y + sprite.rect.w) / h, (sprite.rect.x + sprite.rect.z) / w,
          sprite.rect.y / h};
}

// Takes the smaller of the two scales and centres the result: a 50x50 size in a 200x100 rectangle
// scales by 2 to 100x100, with 50 left free on each side. Empty sizes return the rectangle as it
// is, which also avoids dividing by zero.
glm::vec4 FitAspect(const glm::vec4& rect, glm::vec2 size) {
  if (size.x <= 0.0f || size.y <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return rect;
  const float scale = std::min(rect.z / size.x, rect.w / size.y);
  const glm::vec2 fitted = size * scale;
  return {rect.x + (rect.z - fitted.x) * 0.5f, rect.y + (rect.w - fitted.y) * 0.5f, fitted.x, fitted.y};
}

}  // namespace

// Both references are kept, so the cache and the statistics must outlive the canvas. GL objects
// are made only in Init().
GlCanvas2D::GlCanvas2D(GpuCache& cache, RenderStats& stats) : cache_(cache), stats_(stats) {}

// Needs the GL context to be current if Init() made the buffers.
GlCanvas2D::~GlCanvas2D() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlCanvas2D::Init(bool gles, std::string* error) {
  // These locations must match the attribute indices set up below.
  if (!shader_.Build(gles, kVertex, kFragment, {{0, "aPosition"}, {1, "aUv"}, {2, "aColor"}, {3, "aGrey"}}, error))
    return false;
  shader_.Use();
  // Unit 0 is the one Flush() binds textures to; the program remembers the value, so setting it
  // once is enough.
  glUniform1i(shader_.Uniform("uTexture"), 0);
  viewportUniform_ = shader_.Uniform("uViewport");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // Each glVertexAttribPointer call records the buffer bound at that moment, so the buffer has to
  // be bound before them.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(CanvasVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(CanvasVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(CanvasVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised: byte 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(CanvasVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(CanvasVertex, grey)));
  glBindVertexArray(0);
  return true;
}

void GlCanvas2D::Begin(glm::ivec2 size) {
  // The vertex shader divides by this size, so it may not be zero.
  size_ = glm::max(size, glm::ivec2(1));
  // Clips and alphas left over from an unbalanced earlier pass must not affect this one.
  clips_.clear();
  alphas_.clear();
  runs_.Clear();
  texture_ = 0;
  glDisable(GL_DEPTH_TEST);
  // Quad() winds counter-clockwise but Radial() clockwise unless it fills from the end, so culling
  // would drop one of them.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // The shader has already multiplied colour by alpha; a source factor of GL_SRC_ALPHA would apply
  // it twice.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniform2f(viewportUniform_, static_cast<float>(size_.x), static_cast<float>(size_.y));
}

void GlCanvas2D::End() {
  Flush();
  // A scissor left on would also cut later clears and draws outside this canvas.
  glDisable(GL_SCISSOR_TEST);
}

// Only remembers the texture for the triangles queued next; the GL binding happens in Flush().
void GlCanvas2D::Use(unsigned texture) { texture_ = texture; }

void GlCanvas2D::Flush() {
  if (runs_.empty()) return;
  const std::vector<CanvasVertex>& vertices = runs_.Merge(&merged_);
  // Program, viewport, texture unit and buffers are set again, so a flush does not rely on what
  // was bound since Begin(). Blending and depth state still come from Begin().
  shader_.Use();
  glUniform2f(viewportUniform_, static_cast<float>(size_.x), static_cast<float>(size_.y));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CanvasVertex)), vertices.data(),
               GL_STREAM_DRAW);
  for (const CanvasRuns::Run& run : merged_) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  // Without this the next flush would draw the same triangles again.
  runs_.Clear();
}

// Multiplies the colour's alpha by every pushed alpha: 0.8 under two pushes of 0.5 becomes 0.2,
// byte 51. The colour itself stays unmultiplied, as the fragment shader does that. Use() must have
// chosen the texture before.
void GlCanvas2D::Triangle(const Corner& a, const Corner& b, const Corner& c, const glm::vec4& color, bool grey) {
  float alpha = color.a;
  for (float f : alphas_) alpha *= f;
  const uint8_t r = Byte(color.r), g = Byte(color.g), bl = Byte(color.b), al = Byte(alpha);
  // Kept per vertex rather than as a uniform, so grey and coloured sprites can share a draw call.
  const float g1 = grey ? 1.0f : 0.0f;
  auto corner = [&](const Corner& k) {
    return CanvasVertex{k.position.x, k.position.y, k.uv.x, k.uv.y, r, g, bl, al, g1};
  };
  runs_.Add(texture_, corner(a), corner(b), corner(c));
}

void GlCanvas2D::Quad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& color, bool grey) {
  if (rect.z <= 0.0f || rect.w <= 0.0f) return;
  const Corner bl{{rect.x, rect.y}, {uv.x, uv.y}};
  const Corner br{{rect.x + rect.z, rect.y}, {uv.z, uv.y}};
  const Corner tr{{rect.x + rect.z, rect.y + rect.w}, {uv.z, uv.w}};
  const Corner tl{{rect.x, rect.y + rect.w}, {uv.x, uv.w}};
  Triangle(bl, br, tr, color, grey);
  Triangle(bl, tr, tl, color, grey);
}

void GlCanvas2D::DrawRect(const glm::vec4& rect, const glm::vec4& color) {
  // A white texture leaves the colour unchanged, so plain fills go through the same shader as
  // sprites.
  Use(cache_.White());
  Quad(rect, {0, 0, 1, 1}, color, false);
}

void GlCanvas2D::DrawSprite(const Sprite* sprite, const glm::vec4& rect, const SpriteDraw& style) {
  // Without a sprite or its texture, the shape is filled with the plain style colour.
  if (!sprite || !sprite->texture) {
    Use(cache_.White());
  } else {
    Use(cache_.Get(*sprite->texture).id);
  }
  const glm::vec4 uv = sprite && sprite->texture ? SpriteUv(*sprite) : glm::vec4(0, 0, 1, 1);
  const glm::vec4 box = sprite && style.preserveAspect ? FitAspect(rect, sprite->size()) : rect;
  const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
  switch (style.fill) {
    case FillMethod::None:
      if (sprite && sprite->texture && style.nineSlice && sprite->sliced()) {
        NineSlice(*sprite, box, uv, style, style.color, nullptr);
      } else {
        Quad(box, uv, style.color, style.grey);
      }
      return;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      // The filled part of the rectangle; a sliced sprite keeps its borders and is cut there.
      const bool horizontal = style.fill == FillMethod::Horizontal;
      // With a box 200 wide and an amount of 0.25 the part is 50 wide; filling from the end moves
      // its start by 150.
      const float length = (horizontal ? box.z : box.w) * amount;
      glm::vec4 part = box;
      if (horizontal) {
        part.z = length;
        if (style.fillFromEnd) part.x = box.x + box.z - length;
      } else {
        part.w = length;
        if (style.fillFromEnd) part.y = box.y + box.w - length;
      }
      if (sprite && sprite->texture && style.nineSlice && sprite->sliced()) {
        // The whole box is passed along with the cut, so the borders are not squeezed into the
        // filled part.
        NineSlice(*sprite, box, uv, style, style.color, &part);
      } else {
        ClippedQuad(box, uv, part, style.color, style.grey);
      }
      return;
    }
    case FillMethod::Radial360:
      Radial(box, uv, style, style.color);
      return;
  }
}

void GlCanvas2D::ClippedQuad(const glm::vec4& rect, const glm::vec4& uv, const glm::vec4& clip, const glm::vec4& color,
                             bool grey) {
  // Must come before the lambdas below, which divide by the width and height.
  if (rect.z <= 0.0f || rect.w <= 0.0f) return;
  const float x0 = std::max(rect.x, clip.x), x1 = std::min(rect.x + rect.z, clip.x + clip.z);
  const float y0 = std::max(rect.y, clip.y), y1 = std::min(rect.y + rect.w, clip.y + clip.w);
  if (x1 <= x0 || y1 <= y0) return;
  // Maps a cut edge back to its share of the texture: cutting a quad 100 wide at 25 turns u 0 to 1
  // into 0 to 0.25.
  auto u = [&](float x) { return uv.x + (uv.z - uv.x) * (x - rect.x) / rect.z; };
  auto v = [&](float y) { return uv.y + (uv.w - uv.y) * (y - rect.y) / rect.w; };
  Quad({x0, y0, x1 - x0, y1 - y0}, {u(x0), v(y0), u(x1), v(y1)}, color, grey);
}

void GlCanvas2D::NineSlice(const Sprite& sprite, const glm::vec4& rect, const glm::vec4& uv, const SpriteDraw& style,
                           const glm::vec4& color, const glm::vec4* clip) {
  // Borders on screen, shrunk together when the rectangle is smaller than they are.
  glm::vec4 b = sprite.border * style.borderScale;  // left, bottom, right, top
  // Each axis shrinks on its own. Borders of 30 + 30 in a width of 40 are scaled by 2/3 to 20
  // each, leaving a middle column of no width, which Quad() skips.
  if (b.x + b.z > rect.z && b.x + b.z > 0.0f) {
    const float k = rect.z / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > rect.w && b.y + b.w > 0.0f) {
    const float k = rect.w / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  const glm::vec2 size = glm::max(sprite.size(), glm::vec2(1.0f));
  // Texture coordinates per unit of sprite size. dv is negative for sprites, whose v falls
  // upwards, so the sums below work for either direction.
  const float du = (uv.z - uv.x) / size.x;
  const float dv = (uv.w - uv.y) / size.y;
  const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.z - b.z, rect.x + rect.z};
  const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.w - b.w, rect.y + rect.w};
  // Uses the unscaled border: shrinking it on screen must not change which part of the texture it
  // shows.
  const float us[4] = {uv.x, uv.x + sprite.border.x * du, uv.z - sprite.border.z * du, uv.z};
  const float vs[4] = {uv.y, uv.y + sprite.border.y * dv, uv.w - sprite.border.w * dv, uv.w};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const glm::vec4 cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const glm::vec4 cellUv{us[col], vs[row], us[col + 1], vs[row + 1]};
      if (clip) {
        ClippedQuad(cell, cellUv, *clip, color, style.grey);
      } else {
        Quad(cell, cellUv, color, style.grey);
      }
    }
  }
}

// A pie from the top centre, clockwise (counter-clockwise from the end), cut by the rectangle.
void GlCanvas2D::Radial(const glm::vec4& rect, const glm::vec4& uv, const SpriteDraw& style, const glm::vec4& color) {
  const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return;
  if (amount >= 1.0f) {
    Quad(rect, uv, color, style.grey);
    return;
  }
  const glm::vec2 half(rect.z * 0.5f, rect.w * 0.5f);
  const glm::vec2 centre(rect.x + half.x, rect.y + half.y);
  const float side = style.fillFromEnd ? -1.0f : 1.0f;
  // Follows a ray from the centre at this angle, measured from straight up, to the nearer edge.
  // For a 100x100 box at 45 degrees both distances are 70.7, which lands on the corner.
  auto corner = [&](float angle) {
    const glm::vec2 d(side * std::sin(angle), std::cos(angle));
    // A ray parallel to an edge never meets it; the huge distance lets the other edge win.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    const glm::vec2 p = centre + d * std::min(tx, ty);
    const glm::vec2 t((p.x - rect.x) / rect.z, (p.y - rect.y) / rect.w);
    return Corner{p, Lerp(uv, t)};
  };
  const float end = amount * glm::two_pi<float>();
  const float c = std::atan2(half.x, half.y);  // angle of the top-right corner from straight up
  // The pie is split at each corner, in rising angle, because a triangle spanning one would cut it
  // off. In a square with amount 0.5 the end is 180 degrees, giving triangles 0-45, 45-135 and a
  // last one 135-180.
  const float stops[] = {c, glm::pi<float>() - c, glm::pi<float>() + c, glm::two_pi<float>() - c};
  const Corner middle{centre, Lerp(uv, {0.5f, 0.5f})};
  float from = 0.0f;
  for (float stop : stops) {
    if (stop >= end) break;
    Triangle(middle, corner(from), corner(stop), color, style.grey);
    from = stop;
  }
  Triangle(middle, corner(from), corner(end), color, style.grey);
}

void GlCanvas2D::DrawTexture(const Texture& texture, const glm::vec4& rect, const glm::vec4& color) {
  // A render target never drawn into yields the transparent texture here, so nothing shows.
  const GpuCache::BoundTexture bound = cache_.Get(texture);
  Use(bound.id);
  // Images hold the top row first; render targets the bottom row.
  Quad(rect, bound.flipV ? glm::vec4(0, 0, 1, 1) : glm::vec4(0, 1, 1, 0), color, false);
}

void GlCanvas2D::DrawText(const std::string& utf8, const glm::vec4& rect, const TextDraw& style) {
  const FontAtlas* atlas = Fonts::Get(style.bold, style.size);
  // Must be read before the layout is made, since that is what can reshape the pages.
  const uint64_t reshapes = atlas ? atlas->reshapes() : 0;
  TextLayout layout(utf8, style, rect.z);
  if (!layout.valid()) return;
  FontAtlas& font = *layout.font();
  // Laying the text out rendered glyphs that made a page wider or taller, which moved the
  // coordinates of the glyphs queued on it: those go to the GPU first, while it still holds the
  // page as they saw it (it is sent again at the next use).
  if (font.reshapes() != reshapes) Flush();
  for (const TextLayout::PlacedGlyph& placed : layout.Place(rect, style.align)) {
    const Glyph& g = font.Get(placed.codepoint);
    if (g.page < 0) continue;
    Use(cache_.Get(*font.page(g.page)).id);
    // The glyph is placed by its top-left corner but Quad() wants the bottom-left: a top at 100
    // with height 12 starts at 88. The v pair is swapped to match.
    const glm::vec2 topLeft = placed.pen + g.offset;
    Quad({topLeft.x, topLeft.y - g.size.y, g.size.x, g.size.y}, {g.uv.x, g.uv.w, g.uv.z, g.uv.y}, style.color, false);
  }
}

glm::vec2 GlCanvas2D::MeasureText(const std::string& utf8, const TextDraw& style, float maxWidth) {
  // The namespace is needed because the member of the same name hides the free function.
  return engine::MeasureText(utf8, style, maxWidth);
}

void GlCanvas2D::ApplyClip() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const glm::vec4& c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  // Rounds outwards so partly covered pixels stay visible: x = 10.3 with width 20.4 becomes 10 to
  // 31, a width of 21.
  const int x = static_cast<int>(std::floor(c.x));
  const int y = static_cast<int>(std::floor(c.y));
  const int x1 = static_cast<int>(std::ceil(c.x + c.z));
  const int y1 = static_cast<int>(std::ceil(c.y + c.w));
  glScissor(x, y, std::max(x1 - x, 0), std::max(y1 - y, 0));
}

void GlCanvas2D::PushClip(const glm::vec4& rect) {
  // Triangles already queued belong to the old clip and must be drawn before the scissor changes.
  Flush();
  glm::vec4 clip = rect;
  if (!clips_.empty()) {
    const glm::vec4& outer = clips_.back();
    const float x0 = std::max(clip.x, outer.x);
    const float y0 = std::max(clip.y, outer.y);
    const float x1 = std::min(clip.x + clip.z, outer.x + outer.z);
    const float y1 = std::min(clip.y + clip.w, outer.y + outer.w);
    // The stack stores intersections, so its top alone is the full clip: 0-100 with 50-150 inside
    // it gives 50-100. Rectangles that do not meet get size 0 rather than a negative one.
    clip = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
  }
  clips_.push_back(clip);
  ApplyClip();
}

void GlCanvas2D::PopClip() {
  // An extra pop is ignored.
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

// Needs no flush, as queued vertices already carry their own alpha.
void GlCanvas2D::PushAlpha(float alpha) { alphas_.push_back(std::clamp(alpha, 0.0f, 1.0f)); }

void GlCanvas2D::PopAlpha() {
  if (!alphas_.empty()) alphas_.pop_back();
}

}  // namespace engine

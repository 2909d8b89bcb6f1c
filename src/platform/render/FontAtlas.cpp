#include "platform/render/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph, so filtering never picks a neighbour
}

std::unique_ptr<FontAtlas> FontAtlas::Open(const std::string& file, int pixelSize) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), std::max(pixelSize, 1));
  if (!font) return nullptr;
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->font_ = font;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  atlas->ascent_ = static_cast<float>(TTF_FontAscent(font));
  atlas->descent_ = static_cast<float>(TTF_FontDescent(font));
  atlas->lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));
  return atlas;
}

FontAtlas::~FontAtlas() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const Glyph& FontAtlas::Get(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  if (!TTF_GlyphIsProvided32(font_, codepoint) && codepoint != U'?') {
    Glyph fallback = Get(U'?');
    return glyphs_.emplace(codepoint, fallback).first->second;
  }
  return glyphs_.emplace(codepoint, Render(codepoint)).first->second;
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

bool FontAtlas::Place(int w, int h, int& page, int& x, int& y) {
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
  // A full shelf widens the page first, up to its largest width; then a new shelf starts.
  while (!pages_.empty() && shelfX_ + w + 2 * kPadding > pages_.back()->image.width &&
         pages_.back()->image.width < kPageSize)
    Widen(static_cast<int>(pages_.size()) - 1);
  if (pages_.empty() || shelfX_ + w + 2 * kPadding > pages_.back()->image.width) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  const int needed = shelfY_ + h + 2 * kPadding;
  if (pages_.empty() || needed > kPageSize) {
    auto texture = std::make_shared<Texture>();
    texture->image.width = kFirstPageWidth;
    texture->image.height = kFirstPageHeight;
    texture->image.rgba.assign(static_cast<size_t>(kFirstPageWidth) * kFirstPageHeight * 4, 0);
    // Text is drawn at its own pixel size, where the mipmap level is never used; the one level
    // makes the page sample like the sprite pages (one shader variant for the whole UI under a
    // software GL, one JIT compile fewer at start-up) and smooths text drawn smaller.
    texture->maxMipLevel = 1;
    pages_.push_back(std::move(texture));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  while (shelfX_ + w + 2 * kPadding > pages_.back()->image.width) Widen(page);
  while (shelfY_ + h + 2 * kPadding > pages_.back()->image.height) Grow(page);
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += w + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
  return true;
}

// Doubles the page's height: the rows so far stay where they are, the glyphs' v coordinates
// shrink to match.
void FontAtlas::Grow(int page) {
  Texture& texture = *pages_[static_cast<size_t>(page)];
  const int old = texture.image.height;
  texture.image.height = std::min(old * 2, kPageSize);
  texture.image.rgba.resize(static_cast<size_t>(texture.image.width) * static_cast<size_t>(texture.image.height) * 4,
                            0);
  ++texture.version;
  ++reshapes_;
  const float scale = static_cast<float>(old) / static_cast<float>(texture.image.height);
  for (auto& [codepoint, glyph] : glyphs_) {
    if (glyph.page != page) continue;
    glyph.uv.y *= scale;
    glyph.uv.w *= scale;
  }
}

// Doubles the page's width: each row keeps its pixels at the left, the glyphs' u coordinates
// shrink to match.
void FontAtlas::Widen(int page) {
  Texture& texture = *pages_[static_cast<size_t>(page)];
  const int old = texture.image.width;
  const int wider = std::min(old * 2, kPageSize);
  const size_t rows = static_cast<size_t>(texture.image.height);
  std::vector<uint8_t> rgba(static_cast<size_t>(wider) * rows * 4, 0);
  for (size_t y = 0; y < rows; ++y) {
    std::copy_n(&texture.image.rgba[y * static_cast<size_t>(old) * 4], static_cast<size_t>(old) * 4,
                &rgba[y * static_cast<size_t>(wider) * 4]);
  }
  texture.image.rgba = std::move(rgba);
  texture.image.width = wider;
  ++texture.version;
  ++reshapes_;
  const float scale = static_cast<float>(old) / static_cast<float>(wider);
  for (auto& [codepoint, glyph] : glyphs_) {
    if (glyph.page != page) continue;
    glyph.uv.x *= scale;
    glyph.uv.z *= scale;
  }
}

Glyph FontAtlas::Render(char32_t codepoint) {
  Glyph glyph;
  int minx = 0;
  int maxx = 0;
  int miny = 0;
  int maxy = 0;
  int advance = 0;
  TTF_GlyphMetrics32(font_, codepoint, &minx, &maxx, &miny, &maxy, &advance);
  glyph.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return glyph;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return glyph;

  // The tight box of covered pixels.
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  int left = surface->w;
  int right = -1;
  int top = surface->h;
  int bottom = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (pixels[y * surface->pitch + x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  int page = 0;
  int px = 0;
  int py = 0;
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  if (right >= left && Place(w, h, page, px, py)) {
    Texture& texture = *pages_[static_cast<size_t>(page)];
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t a = pixels[(top + y) * surface->pitch + (left + x) * 4 + 3];
        uint8_t* out = &texture.image.rgba[(static_cast<size_t>(py + y) * static_cast<size_t>(texture.image.width) +
                                            static_cast<size_t>(px + x)) *
                                           4];
        out[0] = out[1] = out[2] = 255;
        out[3] = a;
      }
    }
    ++texture.version;
    const float width = static_cast<float>(texture.image.width);
    const float height = static_cast<float>(texture.image.height);
    glyph.page = page;
    glyph.uv = {px / width, py / height, (px + w) / width, (py + h) / height};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    // The surface has the pen at x = max(0, -minx) and the baseline `ascent` rows below its top.
    glyph.offset = {static_cast<float>(left + std::min(minx, 0)), ascent_ - static_cast<float>(top)};
  }
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace engine

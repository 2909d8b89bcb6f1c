#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One glyph's place in an atlas page and where it sits relative to the pen on the baseline.
struct Glyph {
  int page = -1;        // -1: nothing to draw (space)
  glm::vec4 uv{0.0f};   // u0, v0 (top), u1, v1 (bottom)
  glm::vec2 offset{0};  // from the pen on the baseline to the bitmap's top-left corner (y up)
  glm::vec2 size{0};    // bitmap size in pixels
  float advance = 0.0f;
};

// One font face at one pixel size (SDL2_ttf), with its glyphs rendered on demand into RGBA
// atlas pages (white with coverage in alpha). The pages are ordinary Textures: the renderer
// uploads a page again only when a new glyph bumped its version. A page starts small and doubles
// its width, then its height, as glyphs fill it, so a size that draws a few words keeps a small
// page.
class FontAtlas {
 public:
  // Not powers of two, as the sprite pages (SpriteAtlas): doubling keeps them so.
  static constexpr int kPageSize = 960;  // the largest width and height of a page
  static constexpr int kFirstPageWidth = 240;
  static constexpr int kFirstPageHeight = 60;

  // The atlas, or null when the font file cannot be opened.
  static std::unique_ptr<FontAtlas> Open(const std::string& file, int pixelSize);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const Glyph& Get(char32_t codepoint);
  float Kerning(char32_t left, char32_t right) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineSkip() const { return lineSkip_; }
  // How many times a page was widened or made taller, which moves its glyphs' coordinates.
  uint64_t reshapes() const { return reshapes_; }
  const std::shared_ptr<Texture>& page(int index) const { return pages_[static_cast<size_t>(index)]; }

 private:
  FontAtlas() = default;
  Glyph Render(char32_t codepoint);
  bool Place(int w, int h, int& page, int& x, int& y);
  void Grow(int page);
  void Widen(int page);

  TTF_Font* font_ = nullptr;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float lineSkip_ = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::shared_ptr<Texture>> pages_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  uint64_t reshapes_ = 0;
};

}  // namespace engine

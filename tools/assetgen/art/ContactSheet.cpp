/*
 * Composes labelled pictures into one grid image and moves pictures between memory and PNG files.
 * Add and Title only store their input; Compose then sizes a canvas from the entry count, paints
 * the background and draws each cell, then its picture, then its label. Rectangles, scaled
 * pictures and glyphs all reach the canvas through Over, which clips and blends, so later drawing
 * covers earlier drawing.
 */
#include "ContactSheet.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace art {

namespace {

constexpr int kLabelHeight = 26;
constexpr int kTitleHeight = 56;
// An absolute path: where this file is absent, sheets are still composed but carry no text.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Blends one straight-alpha colour onto a pixel. White at alpha 0.5 over opaque black gives 0.5 *
// 255 = 127.5, stored as 128, and alpha stays 255.
void Over(Picture& dst, int x, int y, glm::vec4 src) {
  // Pixels off the canvas are dropped here, so callers may let glyphs or rectangles overhang its
  // edges.
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || src.a <= 0.0f) return;
  uint8_t* d = &dst.rgba[static_cast<size_t>((y * dst.width + x) * 4)];
  for (int k = 0; k < 3; ++k) {
    const float v = src[k] * src.a + (static_cast<float>(d[k]) / 255.0f) * (1.0f - src.a);
    d[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  }
  const float a = src.a + static_cast<float>(d[3]) / 255.0f * (1.0f - src.a);
  d[3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
}

void FillRect(Picture& dst, int x0, int y0, int w, int h, glm::vec4 c) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) Over(dst, x, y, c);
  }
}

// Draws the picture scaled to fit (w, h) at (x0, y0), averaging the source pixels under each target pixel.
void Blit(Picture& dst, const Picture& src, int x0, int y0, int w, int h) {
  // A picture that failed to load has width 0; its cell stays blank and the divisions below are
  // avoided.
  if (src.width == 0) return;
  // The cap at 1 means small pictures are centred, not enlarged. A 400x200 picture in a 100x100
  // box gets scale 0.25, becomes 100x50 and starts 25 rows down.
  const float scale = std::min(1.0f, std::min(static_cast<float>(w) / static_cast<float>(src.width),
                                              static_cast<float>(h) / static_cast<float>(src.height)));
  // At least one pixel each way keeps very thin pictures visible and the divisors below above
  // zero.
  const int tw = std::max(1, static_cast<int>(static_cast<float>(src.width) * scale));
  const int th = std::max(1, static_cast<int>(static_cast<float>(src.height) * scale));
  const int ox = x0 + (w - tw) / 2, oy = y0 + (h - th) / 2;
  for (int y = 0; y < th; ++y) {
    for (int x = 0; x < tw; ++x) {
      // Integer bounds make neighbouring ranges meet without gaps or overlap: 10 source columns
      // onto 4 target columns give 0-2, 2-5, 5-7 and 7-10, ends excluded.
      const int sx0 = x * src.width / tw, sx1 = std::max(sx0 + 1, (x + 1) * src.width / tw);
      const int sy0 = y * src.height / th, sy1 = std::max(sy0 + 1, (y + 1) * src.height / th);
      glm::vec4 acc(0.0f);
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx) {
          const uint8_t* p = &src.rgba[static_cast<size_t>((sy * src.width + sx) * 4)];
          const float a = static_cast<float>(p[3]) / 255.0f;
          // Colour is weighted by alpha so that hidden colour in transparent pixels does not bleed
          // into edges; the sum is divided back before Over, which expects straight alpha.
          acc += glm::vec4(static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                           static_cast<float>(p[2]) / 255.0f * a, a);
        }
      }
      acc /= static_cast<float>((sx1 - sx0) * (sy1 - sy0));
      if (acc.a > 0.0f) Over(dst, ox + x, oy + y, {glm::vec3(acc) / acc.a, acc.a});
    }
  }
}

// The stb font info points into data_, so the bytes must stay in place as long as the font is
// used, and a copied Font would still refer to the original's buffer.
class Font {
 public:
  Font() {
    std::ifstream in(kFont, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    // An empty buffer is never handed to the parser, and any failure turns Draw into a no-op.
    ok_ = !data_.empty() && stbtt_InitFont(&info_, data_.data(), 0) != 0;
  }
  // Draws ASCII text centred on cx with its baseline at `baseline`.
  void Draw(Picture& dst, const std::string& text, int cx, int baseline, float px, glm::vec4 color) const {
    if (!ok_) return;
    const float scale = stbtt_ScaleForPixelHeight(&info_, px);
    // The first pass measures the text with the same per-glyph rounding as the drawing pass, so
    // the centring matches what is drawn.
    int width = 0;
    for (char ch : text) {
      int advance = 0, lsb = 0;
      stbtt_GetCodepointHMetrics(&info_, ch, &advance, &lsb);
      width += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    }
    int x = cx - width / 2;
    for (char ch : text) {
      int advance = 0, lsb = 0, w = 0, h = 0, xo = 0, yo = 0;
      stbtt_GetCodepointHMetrics(&info_, ch, &advance, &lsb);
      // The bitmap holds coverage from 0 to 255, and xo and yo place its top-left corner relative
      // to the pen on the baseline. It is allocated for each glyph and must be freed below.
      unsigned char* bmp = stbtt_GetCodepointBitmap(&info_, 0, scale, ch, &w, &h, &xo, &yo);
      for (int y = 0; y < h; ++y) {
        for (int i = 0; i < w; ++i) {
          Over(dst, x + xo + i, baseline + yo + y,
               {glm::vec3(color), color.a * static_cast<float>(bmp[y * w + i]) / 255.0f});
        }
      }
      stbtt_FreeBitmap(bmp, nullptr);
      x += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    }
  }

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  bool ok_ = false;
};

}  // namespace

Picture Picture::Load(const std::string& pngPath) {
  Picture p;
  int n = 0;
  // The last argument makes stb expand every file to four channels; n receives the file's own
  // channel count.
  unsigned char* data = stbi_load(pngPath.c_str(), &p.width, &p.height, &n, 4);
  if (!data) return {};
  p.rgba.assign(data, data + static_cast<size_t>(p.width * p.height * 4));
  stbi_image_free(data);
  return p;
}

bool Picture::Write(const std::string& pngPath) const {
  // This is a global of stb_image_write, so it stays in force for later writes too.
  stbi_write_png_compression_level = 5;
  return stbi_write_png(pngPath.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

// The column count must be above zero, because Compose divides by it.
ContactSheet::ContactSheet(int columns, int cellWidth, int cellHeight, glm::vec4 background, glm::vec4 cellColor)
    : columns_(columns),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      background_(background),
      cellColor_(cellColor) {}

void ContactSheet::Add(const Picture& picture, const std::string& label, glm::vec4 cellColor) {
  // The picture is copied and the fallback colour is settled now, so the caller need not keep its
  // picture.
  entries_.push_back({picture, label, cellColor.a > 0.0f ? cellColor : cellColor_});
}

void ContactSheet::Title(const std::string& text) { title_ = text; }

Picture ContactSheet::Compose() const {
  const int gap = 8;
  // Rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows, and no entries give 0.
  const int rows = (static_cast<int>(entries_.size()) + columns_ - 1) / columns_;
  const int top = title_.empty() ? gap : kTitleHeight;
  Picture out;
  out.width = columns_ * (cellWidth_ + gap) + gap;
  out.height = top + rows * (cellHeight_ + kLabelHeight + gap) + gap;
  out.rgba.assign(static_cast<size_t>(out.width * out.height * 4), 0);
  FillRect(out, 0, 0, out.width, out.height, background_);
  Font font;
  // Picks dark text on light ground and light text on dark, by weighted brightness. A ground of
  // (1, 0.9, 0.8) scores 0.3 + 0.54 + 0.08 = 0.92 and gets the dark ink.
  auto ink = [](glm::vec4 under) {
    return glm::dot(glm::vec3(under), glm::vec3(0.3f, 0.6f, 0.1f)) > 0.5f ? glm::vec4(0.2f, 0.14f, 0.24f, 1.0f)
                                                                          : glm::vec4(0.95f, 0.92f, 1.0f, 1.0f);
  };
  if (!title_.empty()) font.Draw(out, title_, out.width / 2, 38, 30.0f, ink(background_));
  for (size_t i = 0; i < entries_.size(); ++i) {
    const int col = static_cast<int>(i) % columns_, row = static_cast<int>(i) / columns_;
    const int x = gap + col * (cellWidth_ + gap);
    const int y = top + row * (cellHeight_ + kLabelHeight + gap);
    FillRect(out, x, y, cellWidth_, cellHeight_ + kLabelHeight, entries_[i].cell);
    Blit(out, entries_[i].picture, x + 4, y + 4, cellWidth_ - 8, cellHeight_ - 8);
    font.Draw(out, entries_[i].label, x + cellWidth_ / 2, y + cellHeight_ + 18, 17.0f, ink(entries_[i].cell));
  }
  return out;
}

}  // namespace art

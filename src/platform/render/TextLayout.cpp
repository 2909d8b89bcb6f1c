/*
 * Turns UTF-8 text into measured lines and then into glyph positions. The constructor decodes the
 * text, splits it at newlines and has Break wrap each paragraph to the limit; size and Place only
 * read the resulting lines. Width and Place add up the same kerning and advances, which keeps
 * aligned lines in step with their measured widths. Without a font there are no lines, the size is
 * zero and nothing is placed.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontAtlas.h"
#include "platform/render/Fonts.h"

namespace engine {

std::u32string TextLayout::Decode(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the number of bytes that follow; a continuation byte or an
    // invalid lead gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= utf8.size())) {
      out.push_back(U'\uFFFD');  // a stray or truncated byte
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 joined with 0x29
    // from the second byte gives U+00E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      ok = ok && (b & 0xC0) == 0x80;
      cp = (cp << 6) | (b & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still read.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

TextLayout::TextLayout(const std::string& utf8, const TextDraw& style, float maxWidth)
    : font_(Fonts::Get(style.bold, style.size)) {
  if (!font_) return;
  const std::u32string text = Decode(utf8);
  const float limit = style.wrap && maxWidth > 0.0f ? maxWidth : -1.0f;
  size_t start = 0;
  // With `<=`, an empty text gives one empty line, and a text ending in a newline gets a last
  // empty one.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    Break(text.substr(start, end - start), limit);
    start = end + 1;
  }
}

float TextLayout::Width(const std::u32string& text) const {
  float width = 0.0f;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) width += font_->Kerning(text[i - 1], text[i]);
    width += font_->Get(text[i]).advance;
  }
  return width;
}

// Greedy breaking: as many words on a line as fit; a word longer than a line is cut.
void TextLayout::Break(const std::u32string& paragraph, float maxWidth) {
  if (maxWidth <= 0.0f || Width(paragraph) <= maxWidth) {
    lines_.push_back({paragraph, Width(paragraph)});
    return;
  }
  std::u32string line;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t wordEnd = paragraph.find(U' ', i);
    if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
    const std::u32string word = paragraph.substr(i, wordEnd - i);
    const std::u32string joined = line.empty() ? word : line + U' ' + word;
    if (Width(joined) <= maxWidth) {
      line = joined;
    } else if (!line.empty() && Width(word) <= maxWidth) {
      lines_.push_back({line, Width(line)});
      line = word;
    } else {
      // Cut the word (with what precedes it) character by character.
      std::u32string rest = joined;
      // Each pass takes at least one character, so the loop ends even where a single glyph is
      // wider than the limit.
      while (Width(rest) > maxWidth && rest.size() > 1) {
        size_t n = 1;
        while (n < rest.size() && Width(rest.substr(0, n + 1)) <= maxWidth) ++n;
        std::u32string head = rest.substr(0, n);
        while (!head.empty() && head.back() == U' ') head.pop_back();
        lines_.push_back({head, Width(head)});
        rest = rest.substr(n);
        while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
      }
      // The remainder opens the next line, and the following words may still join it.
      line = rest;
    }
    i = wordEnd + 1;
  }
  lines_.push_back({line, Width(line)});
}

glm::vec2 TextLayout::size() const {
  if (!font_ || lines_.empty()) return glm::vec2(0.0f);
  float width = 0.0f;
  for (const Line& l : lines_) width = std::max(width, l.width);
  const float height = font_->lineSkip() * static_cast<float>(lines_.size() - 1) + font_->ascent() - font_->descent();
  return {std::ceil(width), std::ceil(height)};
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Place(const glm::vec4& rect, TextAlign align) const {
  std::vector<PlacedGlyph> out;
  if (!font_) return out;
  const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;     // 0 top, 1 middle, 2 bottom
  const float blockHeight = size().y;
  float top = rect.y + rect.w;  // the block's top edge
  // In a rectangle from 0 to 100, a block 40 high gets its top at 70 and so its bottom at 30.
  if (row == 1) top = rect.y + (rect.w + blockHeight) * 0.5f;
  if (row == 2) top = rect.y + blockHeight;
  float baseline = std::round(top - font_->ascent());
  for (const Line& line : lines_) {
    float x = rect.x;
    if (column == 1) x = rect.x + (rect.z - line.width) * 0.5f;
    if (column == 2) x = rect.x + rect.z - line.width;
    // Only the line's start is rounded here; the pens after it follow the font's kerning and
    // advances.
    x = std::round(x);
    for (size_t i = 0; i < line.text.size(); ++i) {
      if (i > 0) x += font_->Kerning(line.text[i - 1], line.text[i]);
      out.push_back({line.text[i], {x, baseline}});
      x += font_->Get(line.text[i]).advance;
    }
    baseline -= font_->lineSkip();
  }
  return out;
}

glm::vec2 MeasureText(const std::string& utf8, const TextDraw& style, float maxWidth) {
  return TextLayout(utf8, style, maxWidth).size();
}

}  // namespace engine

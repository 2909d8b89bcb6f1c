#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace art {

// RGBA8 pixels, top row first, straight alpha.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static Picture Load(const std::string& pngPath);  // empty when unreadable
  bool Write(const std::string& pngPath) const;
};

// A grid of labelled pictures on a plain background (docs, review of generated art). Pictures
// are scaled down to fit their cell; text is set in DejaVu Sans.
class ContactSheet {
 public:
  ContactSheet(int columns, int cellWidth, int cellHeight, glm::vec4 background, glm::vec4 cellColor);

  // A cell, on its own colour when given (alpha > 0), else on the sheet's cell colour.
  void Add(const Picture& picture, const std::string& label, glm::vec4 cellColor = glm::vec4(0.0f));
  void Title(const std::string& text);
  Picture Compose() const;

 private:
  struct Entry {
    Picture picture;
    std::string label;
    glm::vec4 cell;
  };
  int columns_, cellWidth_, cellHeight_;
  glm::vec4 background_, cellColor_;
  std::string title_;
  std::vector<Entry> entries_;
};

}  // namespace art

#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Node;

// What the UI draws now, as boxes a layout check can compare: every control (button, toggle,
// slider) and every label, each with the box it sits in (its button or the nearest drawn image
// above it, a "card"; the screen when there is none). A label's box is the ink of its text as
// laid out, which may run past the label's own rectangle. A full-screen image that takes
// pointer hits hides what was drawn before it (a modal dialog's backdrop), so that is dropped;
// an image of a control over its own parts hides what it covers whole; any other image at least
// half opaque drawn over part of a box is named as covering it.
// A card's face is its rectangle less the insets its sprite names for the rim and shadow of a
// plate or panel. Boxes are screen pixels (x, y, width, height), y up; clip is the scroll viewport that cuts
// the box, or the screen.
class DrawnBoxes {
 public:
  enum class Kind { Control, Label, Card, Screen };
  struct Box {
    Kind kind = Kind::Screen;
    std::string path;  // node names from the canvas down, joined by '/'
    std::string text;  // a label's text
    glm::vec4 rect{0.0f};
    glm::vec4 inner{0.0f};  // a card's face: inside the frame that its slice border draws
    glm::vec4 clip{0.0f};
  };
  struct Entry {
    Box box;
    Box parent;
    std::string coveredBy;  // the path of an image drawn over part of it from elsewhere, if any
  };

  static std::vector<Entry> Collect(glm::vec2 screenSize);
  static const char* KindName(Kind kind);
};

}  // namespace engine

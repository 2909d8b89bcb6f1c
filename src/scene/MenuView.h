#pragma once

namespace engine {
class Node;
}
class MenuWindow;

// The menu window "Menu": a title and one card per mode, named by the mode.
class MenuView {
 public:
  static MenuWindow& Build(engine::Node& canvas);
};

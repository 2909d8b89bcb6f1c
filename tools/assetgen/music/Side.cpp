/*
 * Converts sides to and from their exact, case-sensitive names and supplies the fixed list of kind
 * names.
 */
#include "music/Side.h"

namespace music {

std::string_view SideName(Side side) { return side == Side::Cute ? "Cute" : "Scary"; }

bool ParseSide(std::string_view name, Side& side) {
  if (name == "Cute") {
    side = Side::Cute;
    return true;
  }
  if (name == "Scary") {
    side = Side::Scary;
    return true;
  }
  // The caller's `side` is left as it was when the name is unknown.
  return false;
}

const std::vector<std::string>& AllKinds() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<std::string> kinds = {
      "Orange",  "Red",     "Silver",  "Green",   "Gray",    "Brown",   "Lime",    "Sky",    "Purple", "Yellow",
      "Tan",     "White",   "Pink",    "Blue",    "Black",   "FunBot",  "Gold",    "Sun",    "Tree",   "Computer",
      "Record1", "Record2", "Record3", "Record4", "Record5", "Record6", "Record7", "Record8"};
  return kinds;
}

}  // namespace music

#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A point the script names: pixels (x, y from the top-left corner, as in screenshots), or the
// centre of the first active node with a name or path ("@Pad/Orange").
struct ScriptTarget {
  std::optional<glm::vec2> pixel;
  std::string node;
};

struct ScriptCommand {
  // Quit stays the last kind (the tests walk every kind up to it).
  enum class Kind { Wait, Frames, Press, Move, Release, Tap, Drag, Wheel, Screenshot, Locate, Key, Boxes, Quit };
  Kind kind = Kind::Frames;
  int line = 0;
  double seconds = 0.0;  // wait and drag: never negative
  int frames = 0;        // frames: never negative
  double notches = 0.0;  // wheel: positive away from the player, negative towards
  ScriptTarget from;
  ScriptTarget to;
  std::string path;       // screenshot: the file; key: the key's name; boxes: the report's name
  bool optional = false;  // "try": skipped when a target is not there
};

// The script language of --script, one command a line:
//   # a comment
//   wait S                 advance S seconds of game time
//   frames N               advance N frames
//   press T | move T | release T
//   tap T                  press, one frame, release
//   drag T1 T2 S           press at T1, move in a straight line to T2 over S seconds, release at T2
//   wheel T N              move to T and turn the mouse wheel N notches (negative: towards the player;
//                          at most 10000 either way)
//   screenshot PATH        PNG of the frame
//   key NAME               press and release a key, by SDL's name of it ("Escape", "F11")
//   locate T               log "locate T X Y W H": the target's centre in script pixels and the size of
//                          its screen rectangle (UI rectangle, or projected box collider; 0 0 when none)
//   boxes NAME             log "box NAME KIND X Y W H in PKIND PX PY PW PH FX FY FW FH clip CX CY CW CH PATH
//                          [under COVER] | TEXT" for every control and label drawn now (KIND control or
//                          label; the box it lies in, PKIND control, card or screen, and that box's face;
//                          the viewport that cuts it; an image drawn over part of it, if any; script
//                          pixels, top-left corners)
//   quit
//   try COMMAND            a pointer command (press, move, release, tap, drag, wheel) that is
//                          skipped, taking its frame, when a named target is not there or not
//                          in view, where it would otherwise end the script (random sessions)
struct ScriptParse {
  std::vector<ScriptCommand> commands;
  int errorLine = 0;  // 0: no error
  std::string error;
};

ScriptParse ParseScript(const std::string& text);

}  // namespace engine

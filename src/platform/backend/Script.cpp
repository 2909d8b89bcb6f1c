/*
 * Turns script text into a list of commands, or into the first error and the line it is on. Each
 * line loses its comment, is split at whitespace and goes to ParseLine, which chooses the kind by
 * the first word and reads operands through ReadTarget and ParseNumber. These share one error
 * string and report failure by returning false. Node names are kept as text and are not looked up
 * here, so a script can parse and still name a node that is absent when it plays.
 */
#include "platform/backend/Script.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

// Bounds of what a line may ask for: a day of game time, INT_MAX frames, pixels well beyond any
// screen. Larger values are typing errors, and past them the conversions would overflow.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
constexpr double kMaxFrames = INT_MAX;
// Well below 2^24, so whole pixel values stay exact when ReadTarget narrows them to float.
constexpr double kMaxPixel = 1.0e6;
constexpr double kMaxNotches = 1.0e4;

// A finite decimal number; "nan", "inf" and numbers out of double range are refused.
bool ParseNumber(const std::string& token, double& out) {
  // The whole token must be consumed: "12px" stops at the p and is refused, though out already
  // holds 12 by then. from_chars also takes no leading plus sign, so "+5" is refused.
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Reads one target from tokens[at...]; advances `at`. Returns false with a reason.
bool ReadTarget(const std::vector<std::string>& tokens, size_t& at, ScriptTarget& target, std::string& error) {
  // Tokens come from splitting at whitespace and so are never empty, which lets the next test read
  // the first character once the index is known to exist.
  if (at >= tokens.size()) {
    error = "missing target (X Y or @NAME)";
    return false;
  }
  if (tokens[at][0] == '@') {
    target.node = tokens[at].substr(1);
    ++at;
    if (target.node.empty()) {
      error = "empty node name after @";
      return false;
    }
    return true;
  }
  double x = 0, y = 0;
  // The count is tested first, so the second token is read only when there is one. The message
  // quotes the first token even when the second is the bad one.
  if (at + 1 >= tokens.size() || !ParseNumber(tokens[at], x) || !ParseNumber(tokens[at + 1], y)) {
    error = "bad target '" + tokens[at] + "': expected X Y in pixels or @NAME";
    return false;
  }
  if (std::abs(x) > kMaxPixel || std::abs(y) > kMaxPixel) {
    error = "target " + tokens[at] + " " + tokens[at + 1] + " is out of range (at most 1000000 pixels)";
    return false;
  }
  target.pixel = glm::vec2(static_cast<float>(x), static_cast<float>(y));
  at += 2;
  return true;
}

// Needs at least one token, with any leading "try" already removed. ParseScript ensures both
// before it calls.
bool ParseLine(const std::vector<std::string>& tokens, ScriptCommand& cmd, std::string& error) {
  using Kind = ScriptCommand::Kind;
  const std::string& verb = tokens[0];
  size_t at = 1;
  double number = 0;
  if (verb == "wait" || verb == "frames") {
    if (tokens.size() != 2 || !ParseNumber(tokens[1], number) || number < 0) {
      error = verb + " needs one non-negative number";
      return false;
    }
    cmd.kind = verb == "wait" ? Kind::Wait : Kind::Frames;
    // Tested before the cast below, because converting a double beyond int's range is undefined
    // behaviour.
    if (number > (cmd.kind == Kind::Wait ? kMaxSeconds : kMaxFrames)) {
      error = verb + (cmd.kind == Kind::Wait ? " is at most 86400 seconds" : " is at most 2147483647 frames");
      return false;
    }
    // Both fields are filled for either verb: "wait 2.5" stores 2.5 seconds and 2 frames, and the
    // kind tells the runner which one to read.
    cmd.seconds = number;
    cmd.frames = static_cast<int>(number);
    // A fraction is lost in the cast and shows up here: 2.5 becomes 2, which differs from 2.5, so
    // "frames 2.5" is refused.
    if (cmd.kind == Kind::Frames && static_cast<double>(cmd.frames) != number) {
      error = "frames needs a whole number";
      return false;
    }
    return true;
  }
  if (verb == "press" || verb == "move" || verb == "release" || verb == "tap" || verb == "locate") {
    cmd.kind = verb == "press"     ? Kind::Press
               : verb == "move"    ? Kind::Move
               : verb == "release" ? Kind::Release
               : verb == "tap"     ? Kind::Tap
                                   : Kind::Locate;
    if (!ReadTarget(tokens, at, cmd.from, error)) return false;
  } else if (verb == "drag") {
    cmd.kind = Kind::Drag;
    // The two reads run left to right and share the index, since a target takes one token or two.
    // In "drag 10 20 @Pad 1.5" it goes from 1 to 3 to 4, where the duration stands.
    if (!ReadTarget(tokens, at, cmd.from, error) || !ReadTarget(tokens, at, cmd.to, error)) return false;
    if (at >= tokens.size() || !ParseNumber(tokens[at], cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxSeconds) {
      error = "drag needs a duration in seconds (0 to 86400) after its two targets";
      return false;
    }
    ++at;
  } else if (verb == "wheel") {
    cmd.kind = Kind::Wheel;
    if (!ReadTarget(tokens, at, cmd.from, error)) return false;
    if (at >= tokens.size() || !ParseNumber(tokens[at], cmd.notches)) {
      error = "wheel needs a number of notches after its target";
      return false;
    }
    if (std::abs(cmd.notches) > kMaxNotches) {
      error = "wheel is at most 10000 notches either way";
      return false;
    }
    ++at;
  } else if (verb == "screenshot") {
    cmd.kind = Kind::Screenshot;
    if (tokens.size() != 2) {
      error = "screenshot needs one path";
      return false;
    }
    cmd.path = tokens[1];
    at = 2;
  } else if (verb == "key") {
    cmd.kind = Kind::Key;
    if (tokens.size() != 2) {
      error = "key needs one key name";
      return false;
    }
    cmd.path = tokens[1];
    at = 2;
  } else if (verb == "boxes") {
    cmd.kind = Kind::Boxes;
    if (tokens.size() != 2) {
      error = "boxes needs one name for its report";
      return false;
    }
    cmd.path = tokens[1];
    at = 2;
  } else if (verb == "quit") {
    cmd.kind = Kind::Quit;
  } else {
    error = "unknown command '" + verb + "'";
    return false;
  }
  // Catches leftovers for the verbs that did not return early: "tap 10 20 30" stops at index 3 of
  // 4 tokens and reports '30'. "quit" leaves the index at 1, so a word after it is refused too.
  if (at != tokens.size()) {
    error = "unexpected '" + tokens[at] + "' after the command";
    return false;
  }
  return true;
}

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The cut is made wherever the # stands, and there is no quoting, so a path or node name can
    // hold neither a # nor a space.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;
    ScriptCommand cmd;
    // Blank and comment lines are counted as well, so this matches the line number an editor
    // shows.
    cmd.line = number;
    std::string error;
    // "try tap @Name": a pointer command whose node may not be there (a random session).
    if (tokens[0] == "try") {
      cmd.optional = true;
      tokens.erase(tokens.begin());
    }
    // Looked up after "try" was removed. A bare "try" leaves no tokens, so the emptiness test must
    // come first.
    const bool pointer = !tokens.empty() && (tokens[0] == "press" || tokens[0] == "move" || tokens[0] == "release" ||
                                             tokens[0] == "tap" || tokens[0] == "drag" || tokens[0] == "wheel");
    if (cmd.optional && !pointer)
      error = "try needs a pointer command after it (press, move, release, tap, drag, wheel)";
    // An error already set skips ParseLine, which keeps it from reading the first of zero tokens
    // after a bare "try".
    if (!error.empty() || !ParseLine(tokens, cmd, error)) {
      result.errorLine = number;
      result.error = error;
      // One bad line discards the commands before it, so a caller never gets half a script.
      result.commands.clear();
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

}  // namespace engine

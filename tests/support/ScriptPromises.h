/*
 * Checks a parsed script from the whole down to its parts. The ScriptParse overload checks that
 * errors and commands exclude each other, then passes the commands one by one to the ScriptCommand
 * overload, which checks the fields its kind uses and leaves pointer targets to
 * BrokenTargetPromise. The first broken promise travels back up as text, gaining the script line
 * on the way.
 */
#pragma once

#include <cmath>
#include <string>

#include "platform/backend/Script.h"

// What the script reader promises about each command it returns, checked the same way by the
// unit tests and by the fuzz target. An empty result means every promise holds.
namespace testkit {

inline std::string BrokenTargetPromise(const engine::ScriptTarget& target, const char* which) {
  // The two sides are equal when both are set (true == true) or neither is (false == false), so
  // one test covers both faults.
  if (target.pixel.has_value() == !target.node.empty()) return std::string(which) + ": neither pixel nor node, or both";
  if (target.pixel) {
    const auto p = *target.pixel;
    // The finite test is needed for NaN, which compares false with any limit and would pass the
    // range test.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::abs(p.x) > 1.0e6f || std::abs(p.y) > 1.0e6f)
      return std::string(which) + ": pixel not finite or beyond 1000000";
  }
  return {};
}

inline std::string BrokenPromise(const engine::ScriptCommand& cmd) {
  using Kind = engine::ScriptCommand::Kind;
  if (cmd.line < 1) return "line number below 1";
  if (cmd.optional && (cmd.kind == Kind::Wait || cmd.kind == Kind::Frames || cmd.kind == Kind::Screenshot ||
                       cmd.kind == Kind::Locate || cmd.kind == Kind::Quit))
    return "try on a command without a pointer";
  const bool secondsOk = std::isfinite(cmd.seconds) && cmd.seconds >= 0 && cmd.seconds <= 86400.0;
  switch (cmd.kind) {
    case Kind::Wait:
      return secondsOk ? "" : "wait seconds outside 0..86400";
    case Kind::Frames:
      // Equality rules out fractions: seconds 2.5 with frames 2 is refused.
      return cmd.frames >= 0 && cmd.seconds == cmd.frames ? "" : "frames negative or not whole";
    case Kind::Drag:
      if (!secondsOk) return "drag seconds outside 0..86400";
      // An empty text means this end holds, so the check goes on to the other end.
      if (auto e = BrokenTargetPromise(cmd.from, "drag from"); !e.empty()) return e;
      return BrokenTargetPromise(cmd.to, "drag to");
    case Kind::Wheel:
      if (!std::isfinite(cmd.notches) || std::abs(cmd.notches) > 10000.0)
        return "wheel notches not finite or beyond 10000";
      return BrokenTargetPromise(cmd.from, "wheel");
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
    case Kind::Tap:
    case Kind::Locate:
      // These kinds keep their one target in from; to is not looked at.
      return BrokenTargetPromise(cmd.from, "target");
    case Kind::Screenshot:
      return cmd.path.empty() ? "screenshot without a path" : "";
    // path also carries the key's name here and the report's name for Boxes.
    case Kind::Key:
      return cmd.path.empty() ? "key without a name" : "";
    case Kind::Boxes:
      return cmd.path.empty() ? "boxes without a report name" : "";
    case Kind::Quit:
      return {};
  }
  // The switch has no default, so a kind without a case ends up here and counts as broken.
  return "unknown kind";
}

// A parse either gives commands and no error, or an error line, a reason and no commands.
inline std::string BrokenPromise(const engine::ScriptParse& parsed) {
  // errorLine 0 means success, which is why command lines must start at 1.
  if (parsed.errorLine != 0) {
    if (!parsed.commands.empty()) return "an error with commands";
    if (parsed.error.empty()) return "an error line without a reason";
    return {};
  }
  if (!parsed.error.empty()) return "a reason without an error line";
  for (const auto& cmd : parsed.commands) {
    if (auto e = BrokenPromise(cmd); !e.empty()) return "line " + std::to_string(cmd.line) + ": " + e;
  }
  return {};
}

}  // namespace testkit

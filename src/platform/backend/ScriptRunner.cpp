/*
 * Plays parsed commands by queueing pointer, wheel and key events ahead of each frame. BeforeFrame
 * starts a command by clearing its counters and resolving its targets to points, then calls
 * Advance once per frame until the command reports its end. Some commands only log, capture or
 * quit, and share a frame with the one after them. A target that cannot be found goes through
 * Fail, which ends the script, or through Skip when the command is optional.
 */
#include "platform/backend/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/backend/ScriptTargets.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/DrawnBoxes.h"

namespace engine {

namespace {
// Summed frame times can fall just short of the total: ten times 0.1 adds up to slightly less than
// 1.0. Without this slack such a wait would run an eleventh frame.
constexpr double kTolerance = 1e-6;

// "X Y W H" of a rectangle (y up) in script pixels: from the top-left corner, y down.
std::string ScriptRect(const glm::vec4& r, float height) {
  // Halves round upwards for negative values too: 2.5 gives 3 and -2.5 gives -2.
  const auto round = [](float v) { return std::to_string(static_cast<int>(std::floor(v + 0.5f))); };
  // The top edge is y plus height when y points up, so it is taken from the screen height: on a
  // screen 720 high, a box at y 100 and 50 high starts at 570.
  return round(r.x) + " " + round(height - r.y - r.w) + " " + round(r.z) + " " + round(r.w);
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<ScriptCommand> commands, std::string fileName, bool quitAtEnd)
    : runtime_(runtime), commands_(std::move(commands)), fileName_(std::move(fileName)), quitAtEnd_(quitAtEnd) {}

// Moving next_ to the end and clearing active_ makes finished() true and keeps later commands from
// starting.
void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& reason) {
  if (cmd.optional) return;  // BeforeFrame skips it
  std::fprintf(stderr, "%s:%d: %s\n", fileName_.c_str(), cmd.line, reason.c_str());
  next_ = commands_.size();
  active_ = false;
  runtime_.RequestQuit(2);
}

// On an empty result Fail has already run, so the caller must only leave through Skip.
std::optional<glm::vec2> ScriptRunner::Resolve(const ScriptTarget& target, const ScriptCommand& cmd) {
  std::string why;
  auto point = ScriptTargets::Point(runtime_, target, why);
  if (!point) Fail(cmd, why);
  return point;
}

bool ScriptRunner::Advance(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  Input& input = runtime_.input();
  const double dt = runtime_.time().deltaTime();  // of the frame about to run
  switch (cmd.kind) {
    case Kind::Wait:
      // The frame about to run is part of the wait.
      elapsed_ += dt;
      // The frame's time is added before the test, so "wait 0" still takes one frame, and one
      // second at 0.02 a frame takes 50.
      return elapsed_ + kTolerance >= cmd.seconds;
    case Kind::Frames:
      // Counted before the comparison, so "frames 0" takes one frame just as "frames 1" does.
      return ++step_ >= cmd.frames;
    case Kind::Press:
      input.QueuePointerDown(from_);
      return true;
    case Kind::Move:
      input.QueuePointerMove(from_);
      return true;
    case Kind::Release:
      input.QueuePointerUp(from_);
      return true;
    case Kind::Tap:
      // Press and release fall in separate frames. Both use the point found at the start, even if
      // the node moves between them.
      if (step_++ == 0) {
        input.QueuePointerDown(from_);
        return false;
      }
      input.QueuePointerUp(from_);
      return true;
    case Kind::Drag: {
      if (step_++ == 0) {
        input.QueuePointerDown(from_);
        return false;
      }
      elapsed_ += dt;
      // Time starts counting on the frame after the press. With 0.1 second frames, a 0.5 second
      // drag presses, moves at 0.2, 0.4, 0.6 and 0.8 of the way, then ends on the sixth frame. A
      // zero duration goes straight to 1, which avoids dividing by zero.
      const double t = cmd.seconds <= 0.0 ? 1.0 : std::min(1.0, elapsed_ / cmd.seconds);
      const glm::vec2 at = from_ + (to_ - from_) * static_cast<float>(t);
      if (t + kTolerance < 1.0) {
        input.QueuePointerMove(at);
        return false;
      }
      // Uses the target itself, not the interpolated point, so rounding cannot shift where the
      // drag is released.
      input.QueuePointerMove(to_);
      input.QueuePointerUp(to_);
      return true;
    }
    case Kind::Wheel:
      // The move is queued ahead of the scroll, so the pointer is sent to the target first.
      input.QueuePointerMove(from_);
      input.QueueScroll(glm::vec2(0.0f, static_cast<float>(cmd.notches)));
      return true;
    case Kind::Screenshot: {
      Renderer* renderer = Renderer::Get();
      if (!renderer) {
        Fail(cmd, "screenshot needs drawing: run with a window or with --screenshot");
        return true;
      }
      // After a failure BeforeFrame still adds one to next_, leaving it one past the end;
      // finished() and the loop compare by order, not equality, and so allow for that.
      if (!renderer->Screenshot(cmd.path)) Fail(cmd, "could not write the screenshot " + cmd.path);
      return true;
    }
    case Kind::Locate: {
      // Written in script pixels (from the top-left corner), so other tools can aim there: the
      // centre, then the width and height of what the player sees of the target.
      const std::string name = cmd.from.node.empty() ? "point" : "@" + cmd.from.node;
      runtime_.log().Write("locate " + name + " " + ScriptTargets::Placement(runtime_, cmd.from, from_));
      return true;
    }
    case Kind::Key:
      input.QueueKey(cmd.path);
      return true;
    case Kind::Boxes: {
      const float height = static_cast<float>(runtime_.screen().height());
      const glm::vec2 size(static_cast<float>(runtime_.screen().width()), height);
      for (const DrawnBoxes::Entry& e : DrawnBoxes::Collect(size)) {
        std::string text = e.box.text;  // one log line per box
        std::replace(text.begin(), text.end(), '\n', ' ');
        runtime_.log().Write("box " + cmd.path + " " + DrawnBoxes::KindName(e.box.kind) + " " +
                             ScriptRect(e.box.rect, height) + " in " + DrawnBoxes::KindName(e.parent.kind) + " " +
                             ScriptRect(e.parent.rect, height) + " " + ScriptRect(e.parent.inner, height) + " clip " +
                             ScriptRect(e.box.clip, height) + " " + e.box.path +
                             (e.coveredBy.empty() ? "" : " under " + e.coveredBy) + " | " + text);
      }
      return true;
    }
    case Kind::Quit:
      runtime_.RequestQuit();
      return true;
  }
  return true;
}

void ScriptRunner::Skip(const ScriptCommand& cmd) {
  if (!cmd.optional) return;  // Fail ended the script
  active_ = false;
  ++next_;
}

void ScriptRunner::BeforeFrame() {
  while (next_ < commands_.size()) {
    const ScriptCommand& cmd = commands_[next_];
    // Runs once per command, so a drag lasting many frames keeps its first points and does not
    // follow a moving node.
    if (!active_) {
      active_ = true;
      step_ = 0;
      elapsed_ = 0.0;
      if (cmd.kind == ScriptCommand::Kind::Press || cmd.kind == ScriptCommand::Kind::Move ||
          cmd.kind == ScriptCommand::Kind::Release || cmd.kind == ScriptCommand::Kind::Tap ||
          cmd.kind == ScriptCommand::Kind::Drag || cmd.kind == ScriptCommand::Kind::Wheel ||
          cmd.kind == ScriptCommand::Kind::Locate) {
        auto from = Resolve(cmd.from, cmd);
        if (!from) return Skip(cmd);
        from_ = *from;
      }
      if (cmd.kind == ScriptCommand::Kind::Drag) {
        auto to = Resolve(cmd.to, cmd);
        // Nothing has been queued yet at this point, so a drag without its second target leaves no
        // pointer held down.
        if (!to) return Skip(cmd);
        to_ = *to;
      }
    }
    const bool done = Advance(cmd);
    if (!done) return;
    active_ = false;
    ++next_;
    // Commands that take no frame of their own (screenshot, quit) run back to back with the
    // next one; the others use up this frame.
    if (cmd.kind != ScriptCommand::Kind::Screenshot && cmd.kind != ScriptCommand::Kind::Quit &&
        cmd.kind != ScriptCommand::Kind::Locate && cmd.kind != ScriptCommand::Kind::Boxes)
      return;
    // Stops the commands after a quit or a failed screenshot from running in this same frame.
    if (runtime_.quitRequested()) return;
  }
  // After a command that uses a frame, this is reached only on the next call, so the last input
  // gets its frame before the quit. The second test leaves a quit already requested, and its exit
  // status, as it is.
  if (quitAtEnd_ && !runtime_.quitRequested()) runtime_.RequestQuit();
}

}  // namespace engine

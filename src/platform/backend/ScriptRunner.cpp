#include "platform/backend/ScriptRunner.h"

#include <cmath>
#include <cstdio>

#include "platform/backend/VisiblePoint.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-6;

// The screen rectangle (x, y, width, height; pixels, y up) of a named node: its UI rectangle,
// or the projection of its box collider (a stage cell); empty when it has neither.
glm::vec4 ScreenBounds(Runtime& runtime, const ScriptTarget& target) {
  if (target.pixel) return glm::vec4(0.0f);
  Node* node = runtime.scene().FindNode(target.node);
  if (!node) return glm::vec4(0.0f);
  if (auto* rect = node->GetComponent<UiRect>()) return rect->WorldRect();
  auto* box = node->GetComponent<BoxCollider>();
  Camera* camera = Camera::Main();
  if (!box || !camera) return glm::vec4(0.0f);
  const glm::mat4 world = node->WorldMatrix();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner =
        box->center() + box->size() * glm::vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(corner, 1.0f)));
    if (p.z <= 0.0f) return glm::vec4(0.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo, hi - lo};
}

int Round(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<ScriptCommand> commands, std::string fileName, bool quitAtEnd)
    : runtime_(runtime), commands_(std::move(commands)), fileName_(std::move(fileName)), quitAtEnd_(quitAtEnd) {}

void ScriptRunner::Fail(const ScriptCommand& cmd, const std::string& reason) {
  if (cmd.optional) return;  // BeforeFrame skips it
  std::fprintf(stderr, "%s:%d: %s\n", fileName_.c_str(), cmd.line, reason.c_str());
  next_ = commands_.size();
  active_ = false;
  runtime_.RequestQuit(2);
}

std::optional<glm::vec2> ScriptRunner::Resolve(const ScriptTarget& target, const ScriptCommand& cmd) {
  if (target.pixel) {
    // Script pixels count from the top-left corner, as in a screenshot; input counts y up.
    return glm::vec2(target.pixel->x, static_cast<float>(runtime_.screen().height()) - target.pixel->y);
  }
  Node* node = runtime_.scene().FindNode(target.node);
  if (!node) {
    Fail(cmd, "no active node named '" + target.node + "'");
    return std::nullopt;
  }
  if (auto* rect = node->GetComponent<UiRect>()) {
    const glm::vec4 r = rect->WorldRect();
    return glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  }
  Camera* camera = Camera::Main();
  if (!camera) {
    Fail(cmd, "node '" + target.node + "' is not on the UI and no camera draws it");
    return std::nullopt;
  }
  // A node with a collider is touched where a finger would reach it, not behind what hides it.
  if (const auto visible = VisiblePoint(*camera, *node)) return *visible;
  const glm::vec3 p = camera->WorldToScreenPoint(node->worldPosition());
  if (p.z <= 0.0f) {
    Fail(cmd, "node '" + target.node + "' is behind the camera");
    return std::nullopt;
  }
  return glm::vec2(p.x, p.y);
}

bool ScriptRunner::Advance(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  Input& input = runtime_.input();
  const double dt = runtime_.time().deltaTime();  // of the frame about to run
  switch (cmd.kind) {
    case Kind::Wait:
      // The frame about to run is part of the wait.
      elapsed_ += dt;
      return elapsed_ + kTolerance >= cmd.seconds;
    case Kind::Frames:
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
      const double t = cmd.seconds <= 0.0 ? 1.0 : std::min(1.0, elapsed_ / cmd.seconds);
      const glm::vec2 at = from_ + (to_ - from_) * static_cast<float>(t);
      if (t + kTolerance < 1.0) {
        input.QueuePointerMove(at);
        return false;
      }
      input.QueuePointerMove(to_);
      input.QueuePointerUp(to_);
      return true;
    }
    case Kind::Wheel:
      input.QueuePointerMove(from_);
      input.QueueScroll(glm::vec2(0.0f, static_cast<float>(cmd.notches)));
      return true;
    case Kind::Screenshot: {
      Renderer* renderer = Renderer::Get();
      if (!renderer) {
        Fail(cmd, "screenshot needs drawing: run with a window or with --screenshot");
        return true;
      }
      if (!renderer->Screenshot(cmd.path)) Fail(cmd, "could not write the screenshot " + cmd.path);
      return true;
    }
    case Kind::Locate: {
      // Written in script pixels (from the top-left corner), so other tools can aim there: the
      // centre, then the width and height of what the player sees of the target.
      const float height = static_cast<float>(runtime_.screen().height());
      const glm::vec4 bounds = ScreenBounds(runtime_, cmd.from);
      const std::string name = cmd.from.node.empty() ? "point" : "@" + cmd.from.node;
      runtime_.log().Write("locate " + name + " " + std::to_string(Round(from_.x)) + " " +
                           std::to_string(Round(height - from_.y)) + " " + std::to_string(Round(bounds.z)) + " " +
                           std::to_string(Round(bounds.w)));
      return true;
    }
    case Kind::Key:
      input.QueueKey(cmd.path);
      return true;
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
        cmd.kind != ScriptCommand::Kind::Locate)
      return;
    if (runtime_.quitRequested()) return;
  }
  if (quitAtEnd_ && !runtime_.quitRequested()) runtime_.RequestQuit();
}

}  // namespace engine

#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Script.h"
#include "platform/core/Service.h"

namespace engine {

class Runtime;

// Plays a script (see Script.h) into the input queue, one step per frame, before the frame's
// input is applied. A target that cannot be found stops the run with the script's line number,
// the reason on stderr and exit status 2. When the script ends a headless run quits; a run in a
// window goes on.
class ScriptRunner : public Service {
 public:
  ScriptRunner(Runtime& runtime, std::vector<ScriptCommand> commands, std::string fileName, bool quitAtEnd);

  void BeforeFrame() override;
  bool finished() const { return next_ >= commands_.size() && !active_; }

 private:
  // Runs one frame of the current command; returns true when the command has ended.
  bool Advance(const ScriptCommand& cmd);
  std::optional<glm::vec2> Resolve(const ScriptTarget& target, const ScriptCommand& cmd);
  // An optional command whose target is not there takes its frame and is passed over.
  void Skip(const ScriptCommand& cmd);
  void Fail(const ScriptCommand& cmd, const std::string& reason);

  Runtime& runtime_;
  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  bool quitAtEnd_;
  size_t next_ = 0;
  bool active_ = false;
  int step_ = 0;          // frames the current command has run
  double elapsed_ = 0.0;  // seconds the current command has run
  glm::vec2 from_{0.0f};
  glm::vec2 to_{0.0f};
};

}  // namespace engine

// The --script parser on any text: it must return commands or a line and reason, and every
// command it returns must hold values the runner can use.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/backend/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::ScriptParse parsed = engine::ParseScript(fuzz::Text(data, size));
  if (parsed.errorLine != 0 && (!parsed.commands.empty() || parsed.error.empty())) std::abort();
  for (const auto& cmd : parsed.commands) {
    if (!std::isfinite(cmd.seconds) || cmd.seconds < 0 || cmd.frames < 0) std::abort();
  }
  return 0;
}

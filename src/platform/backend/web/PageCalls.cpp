// What the page's JavaScript may call in the running game (exported from the module; each
// runs on the page's main thread between frames, where the game runs).
#include <emscripten.h>

#include <string>

#include "platform/backend/Script.h"
#include "platform/backend/ScriptTargets.h"
#include "platform/backend/web/PageBackend.h"
#include "platform/core/Runtime.h"

extern "C" {

// "X Y W H" of a script target ("@Cell2", or "x,y"), exactly as the script's `locate` logs it;
// empty when the target is not on screen or not understood.
EMSCRIPTEN_KEEPALIVE const char* loopstage_locate(const char* target) {
  static std::string placement;
  placement.clear();
  engine::Runtime* runtime = engine::Runtime::TryGet();
  if (!runtime || !target) return placement.c_str();
  const engine::ScriptParse parsed = engine::ParseScript(std::string("locate ") + target + "\n");
  if (parsed.errorLine != 0 || parsed.commands.size() != 1) return placement.c_str();
  const engine::ScriptTarget& where = parsed.commands.front().from;
  std::string why;
  if (const auto point = engine::ScriptTargets::Point(*runtime, where, why))
    placement = engine::ScriptTargets::Placement(*runtime, where, *point);
  return placement.c_str();
}

// The page is being hidden or left: pause and save now (PageBackend::PageHidden).
EMSCRIPTEN_KEEPALIVE void loopstage_page_hidden() { engine::PageBackend::PageHidden(); }

}  // extern "C"

// The --script parser on any text: it must return commands or a line and reason, and every
// command it returns must keep the promises the runner relies on (tests/support/ScriptPromises.h).
#include <cstdio>
#include <cstdlib>

#include "../support/ScriptPromises.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::ScriptParse parsed = engine::ParseScript(fuzz::Text(data, size));
  if (const std::string broken = testkit::BrokenPromise(parsed); !broken.empty()) {
    std::fprintf(stderr, "script reader broke a promise: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}

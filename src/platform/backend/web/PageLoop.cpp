/*
 * Drives the game from browser callbacks: Start moves everything into one heap-allocated Run, and
 * Frame steps it until the loop reports its end, then shuts down and frees it.
 */
#include "platform/backend/web/PageLoop.h"

#include <emscripten.h>

#include "platform/backend/Backend.h"
#include "platform/backend/FrameLoop.h"
#include "platform/core/Runtime.h"

extern "C" void loopstage_finished(int status);

namespace engine {

namespace {
struct Run {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<Backend> backend;
  Options options;
  // Declared last so it is destroyed first, before the runtime, backend and options it was built
  // from.
  std::unique_ptr<FrameLoop> loop;
};

void Frame(void* arg) {
  auto* run = static_cast<Run*>(arg);
  if (run->loop->Step()) return;
  emscripten_cancel_main_loop();
  run->loop->Finish();
  run->runtime->Quit();
  // Read before the delete, which destroys the runtime.
  const int status = run->runtime->exitCode();
  delete run;
  loopstage_finished(status);
}
}  // namespace

void PageLoop::Start(std::unique_ptr<Runtime> runtime, std::unique_ptr<Backend> backend, const Options& options) {
  auto* run = new Run{std::move(runtime), std::move(backend), options, nullptr};
  run->loop = std::make_unique<FrameLoop>(*run->runtime, *run->backend, run->options);
  // Frame rate 0: one frame per requestAnimationFrame; main returns right after.
  emscripten_set_main_loop_arg(Frame, run, 0, 0);
}

}  // namespace engine

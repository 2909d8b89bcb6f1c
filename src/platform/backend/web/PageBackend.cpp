/*
 * Ends browser frames without a swap or a sleep; EndFrame also records the backend and runtime
 * that the static PageHidden needs, so hiding before the first EndFrame does nothing.
 */
#include "platform/backend/web/PageBackend.h"

#include "platform/backend/web/PageStorage.h"

extern "C" void loopstage_ready();

namespace engine {

namespace {
PageBackend* g_page = nullptr;  // the page's one backend
}

PageBackend::~PageBackend() {
  if (g_page == this) g_page = nullptr;
}

void PageBackend::PageHidden() {
  if (!g_page || !g_page->runtime_) return;
  // Pausing first lets the write include what the pause saves.
  g_page->SetPaused(true, *g_page->runtime_);
  PageStorage::WriteThrough();
}

void PageBackend::EndFrame(Runtime& runtime) {
  g_page = this;
  runtime_ = &runtime;
  ApplySleepTimeout(runtime);
  PageStorage::WriteThrough();
  if (!shown_) {
    shown_ = true;
    loopstage_ready();
  }
}

}  // namespace engine

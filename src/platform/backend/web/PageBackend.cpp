#include "platform/backend/web/PageBackend.h"

#include "platform/backend/web/PageStorage.h"

extern "C" void loopstage_ready();

namespace engine {

void PageBackend::EndFrame(Runtime& runtime) {
  ApplySleepTimeout(runtime);
  PageStorage::WriteThrough();
  if (!shown_) {
    shown_ = true;
    loopstage_ready();
  }
}

}  // namespace engine

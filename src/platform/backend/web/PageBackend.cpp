#include "platform/backend/web/PageBackend.h"

#include "platform/backend/web/PageStorage.h"

namespace engine {

void PageBackend::EndFrame(Runtime& runtime) {
  ApplySleepTimeout(runtime);
  PageStorage::WriteThrough();
}

}  // namespace engine

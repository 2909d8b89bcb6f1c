/*
 * Turns any number of release requests made during a frame into one sweep of the resource cache at
 * the frame's end, with a flag on the service carrying the request between them.
 */
#include "platform/resources/UnusedAssets.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

namespace engine {

void UnusedAssets::ReleaseAfterThisFrame() {
  Runtime* rt = Runtime::TryGet();
  if (UnusedAssets* service = rt ? rt->GetService<UnusedAssets>() : nullptr) service->asked_ = true;
}

void UnusedAssets::EndFrame() {
  if (!asked_) return;
  asked_ = false;
  const size_t released = Resources::Get().ReleaseUnused();
  if (released > 0) DebugLog("Resources: released " + std::to_string(released) + " assets nothing holds");
}

}  // namespace engine

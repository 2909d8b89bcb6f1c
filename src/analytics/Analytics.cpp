/*
 * Settles in Awake which instance is the shared one; a repeated Awake on it destroys nothing.
 */
#include "analytics/Analytics.h"

#include "platform/core/Node.h"

namespace Vennik::Analytics {

void Analytics::Awake() {
  if (_instance && _instance.get() != this) {
    engine::Destroy(&node());
    return;
  }
  _instance.Reset(this);
  node().MarkKeepOnSceneLoad();
}

}  // namespace Vennik::Analytics

/*
 * Hands the configured idle time to the screen on creation.
 */
#include "app/SleepTimeout.h"

#include "platform/core/Runtime.h"

namespace Scripts::Tools {

void SleepTimeout::Awake() { engine::Runtime::Get().screen().SetSleepTimeout(time); }

}  // namespace Scripts::Tools

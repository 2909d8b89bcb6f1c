#pragma once

#include "platform/core/Component.h"

namespace engine {

// The grey effect: while this component is enabled, every graphic on its node and below it
// draws in grey. Switch it with SetEnabled.
class ColorFilter : public Component {};

}  // namespace engine

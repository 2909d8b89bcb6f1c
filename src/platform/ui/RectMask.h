#pragma once

#include "platform/core/Component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its node to the node's UI
// rectangle (a scroll view's viewport carries one).
class RectMask : public Component {};

}  // namespace engine

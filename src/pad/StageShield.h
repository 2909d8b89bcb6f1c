#pragma once

#include "platform/core/Component.h"

// Marks a window that lies over the stage as a modal dialog (its dimmed backdrop and its card):
// while it is open, a press on it never reaches the stage beneath, so it cannot clear a cell or
// place a selected item there.
class StageShield : public engine::Component {};

#pragma once

#include "platform/backend/Backend.h"

namespace engine {

// No window and no events: frames run back to back at the fixed step.
class HeadlessBackend : public Backend {
 public:
  void PollEvents(Runtime& /*runtime*/) override {}
  double Now() const override;
};

}  // namespace engine

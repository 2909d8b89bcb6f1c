#pragma once

#include "platform/core/Component.h"

namespace Scripts::Tools {

// Sets how long the device may stay idle before its screen sleeps, when it is created.
class SleepTimeout : public engine::Component {
 public:
  int time = 600;  // seconds

  SleepTimeout() = default;
  explicit SleepTimeout(int seconds) : time(seconds) {}

  void Awake() override;
};

}  // namespace Scripts::Tools

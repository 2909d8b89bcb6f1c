#pragma once

#include <cstdint>

#include "platform/core/Component.h"

// Sounds a dialog as it opens and closes (its node becomes active or inactive). The scene's
// own set-up, in the frame the dialog is made, stays silent.
class DialogSounds : public engine::Component {
 public:
  DialogSounds();
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Armed() const;
  uint64_t _createdFrame;  // the frame the scene made the dialog in (its Awake waits for the first opening)
};

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// Shows the notice board's notices on screen, one at a time for `seconds` of real time each, in
// a panel that is hidden in between. It also posts a notice when the settings cannot be saved.
class NoticeBanner : public engine::Component {
 public:
  static constexpr const char* kSaveFailedKey = "save-failed";

  float seconds = 6.0f;
  engine::Ref<engine::Node> _panel;
  engine::Ref<engine::Label> _label;

  void Start() override;
  void Update() override;
  bool Showing() const { return remaining_ > 0.0f; }

 private:
  float remaining_ = 0.0f;
};

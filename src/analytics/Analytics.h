#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vennik::Analytics {

// The persistent holder: the first one keeps its node alive across scene loads; later copies
// remove their own node.
class Analytics : public engine::Component {
 public:
  static Analytics* Instance() { return _instance.get(); }

  void Awake() override;

 private:
  static inline engine::Ref<Analytics> _instance;
};

}  // namespace Vennik::Analytics

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
class UiRect;
}  // namespace engine

// A hand cursor that follows the pointer and shows presses, for filming tutorials. There is at
// most one; it survives scene loads, and a later one destroys itself.
class TutorialVideoHand : public engine::Component {
 public:
  engine::Ref<engine::Animator> _wave;  // the press ripple
  engine::Ref<engine::UiRect> _cursor;  // the hand picture

  static TutorialVideoHand* Instance() { return instance_.get(); }

  void Awake() override;
  void Update() override;

  engine::Ref<engine::Animator> _myAnimator;
  bool _pressed = false;

 private:
  static inline engine::Ref<TutorialVideoHand> instance_;
};

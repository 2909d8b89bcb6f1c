/*
 * Moves one persistent hand to the pointer each frame and passes presses to two animators: the
 * ripple starts on the frame a press begins, while the hand's own animator follows the held state.
 */
#include "app/TutorialVideoHand.h"

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiRect.h"

void TutorialVideoHand::Awake() {
  // A duplicate leaves before registering, so the first hand stays the instance.
  if (instance_) {
    engine::Destroy(&node());
    return;
  }
  instance_ = this;
  node().MarkKeepOnSceneLoad();
  _myAnimator = node().GetComponent<engine::Animator>();
}

void TutorialVideoHand::Update() {
  if (instance_.get() != this) return;  // a duplicate waiting for its destruction
  const engine::Input& input = engine::Runtime::Get().input();
  if (engine::UiRect* cursor = _cursor.get()) cursor->node().SetWorldPosition({input.pointerPosition(), 0.0f});
  _pressed = input.pointerHeld();
  if (input.pointerDown()) {
    if (engine::Animator* wave = _wave.get()) wave->Play("Play");
  }
  if (engine::Animator* animator = _myAnimator.get()) animator->SetBool("Pressed", _pressed);
}

/*
 * Plays a sound on enable and disable, but only when armed: the frame must differ from the one the
 * constructor recorded, and the node must not be awaiting destruction.
 */
#include "app/DialogSounds.h"

#include "app/UiSounds.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

DialogSounds::DialogSounds() : _createdFrame(engine::Runtime::Get().time().frameCount()) {}

bool DialogSounds::Armed() const {
  return engine::Runtime::Get().time().frameCount() != _createdFrame && !node().pendingDestroy();
}

void DialogSounds::OnEnable() {
  if (Armed()) UiSounds::Play("DialogOpen");
}

void DialogSounds::OnDisable() {
  if (Armed()) UiSounds::Play("DialogClose");
}

/*
 * Subscribes to the button's click at Awake; _sound is read at click time, so a later change to it
 * counts.
 */
#include "app/ClickSound.h"

#include "app/UiSounds.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"

void ClickSound::Awake() {
  if (engine::Button* button = node().GetComponent<engine::Button>())
    button->onClick.Subscribe(*this, [this] { UiSounds::PlayIfQuiet(_sound); });
}

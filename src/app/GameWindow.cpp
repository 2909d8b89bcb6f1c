/*
 * At Awake, replaces the window's pad with the one looked up from its node.
 */
#include "app/GameWindow.h"

#include "pad/SoundPad.h"

void GameWindow::Awake() { _mainSoundPad.Reset(node().GetComponentInChildren<SoundPad>(true)); }

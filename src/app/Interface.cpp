/*
 * Sets the frame rate target at Start, then loads the settings if a settings window is assigned.
 */
#include "app/Interface.h"

#include "app/SettingsWindow.h"
#include "platform/core/Runtime.h"

void Interface::Start() {
  engine::Runtime::Get().time().SetTargetFrameRate(60);
  if (SettingsWindow* settings = _windows.Settings.get()) settings->LoadSettings();
}

/*
 * Opens the settings window through the interface; a press does nothing without either.
 */
#include "app/SettingsButton.h"

#include "app/Interface.h"
#include "app/SettingsWindow.h"

void SettingsButton::Click() {
  if (Interface* ui = Interface::Instance()) {
    if (SettingsWindow* settings = ui->Windows().Settings.get()) settings->Show(false);
  }
}

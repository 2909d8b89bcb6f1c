#include "app/TutorialWindow.h"

#include "app/Saves.h"

void TutorialWindow::TryToShow() {
  if (Saves::TutorialShown()) return;
  Saves::SetTutorialShown(true);  // stored at the next save
  Show();
}

#pragma once

#include "app/WindowCore.h"

// How to play, shown the first time a location opens, once per installation.
class TutorialWindow : public WindowCore {
 public:
  void TryToShow();
};

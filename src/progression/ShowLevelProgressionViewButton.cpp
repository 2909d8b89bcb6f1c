#include "progression/ShowLevelProgressionViewButton.h"

#include "platform/ui/Button.h"
#include "progression/LevelProgressionView.h"

namespace Scripts::UI::LevelProgression {

void ShowLevelProgressionViewButton::Awake() {
  // The map is looked up at the click, so the button works whichever of the two wakes first.
  if (engine::Button* b = button.get()) {
    b->onClick.Subscribe(*this, [] {
      if (LevelProgressionView* map = LevelProgressionView::Instance()) map->Show();
    });
  }
}

}  // namespace Scripts::UI::LevelProgression

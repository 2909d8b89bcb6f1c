#include "progression/LevelProgressionView.h"

#include "platform/core/Node.h"

namespace Scripts::UI::LevelProgression {

void LevelProgressionView::Awake() { Singleton<LevelProgressionView>::Awake(); }

void LevelProgressionView::Show() { node().SetActive(true); }

}  // namespace Scripts::UI::LevelProgression

#pragma once

#include "app/Singleton.h"

namespace Scripts::UI::LevelProgression {

// The scrolling map of the sorting levels and their rewards.
class LevelProgressionView : public Singleton<LevelProgressionView> {
 public:
  void Awake() override;
  // Opens the map.
  void Show();
};

}  // namespace Scripts::UI::LevelProgression

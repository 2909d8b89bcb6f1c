#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace engine {
class Label;
}
class ConfigsHolder;

namespace Scripts::Game::Sorting::UI {

class RewardRenderer;

// The panel on the sorting screen with the current level number and the next reward.
class NextRewardView : public Singleton<NextRewardView> {
 public:
  // designer-set
  engine::Ref<engine::Label> nextRewardOnLevelPlace;
  engine::Ref<engine::Label> currentLevelPlace;
  engine::Ref<engine::Label> rewardName;       // the next reward's name under its picture (optional)
  engine::Ref<ConfigsHolder> configs;          // the level list
  engine::Ref<RewardRenderer> rewardRenderer;  // draws the reward character

  // Shows the current level and the first reward from it on; hides the panel when none is left.
  void Redraw();
};

}  // namespace Scripts::Game::Sorting::UI

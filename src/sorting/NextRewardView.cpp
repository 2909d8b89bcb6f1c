/*
 * Fills the panel from the level list in one pass; indices count from 0 and are shown one higher,
 * and a negative next reward level hides the node.
 */
#include "sorting/NextRewardView.h"

#include "app/Configuration.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "platform/core/Node.h"
#include "platform/ui/Label.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/RewardRenderer.h"

namespace Scripts::Game::Sorting::UI {

void NextRewardView::Redraw() {
  const ConfigsHolder* holder = configs.get();
  if (!holder) return;
  const auto& levels = holder->LevelsProgressionConfig();
  const int level = levels.CurrentLevelIndex();
  if (currentLevelPlace) currentLevelPlace->SetText(Format("Level {0}", level + 1));
  const int next = levels.NextRewardLevel(level);
  if (next < 0) {
    node().SetActive(false);
    return;
  }
  // An earlier call may have hidden the node, so it is switched on again here.
  node().SetActive(true);
  if (nextRewardOnLevelPlace) {
    // With level 4 and next 6 the text names level 7; when both are 4 the current level itself
    // brings the reward.
    nextRewardOnLevelPlace->SetText(next == level ? std::string("Complete current level to get a new Tibbla!")
                                                  : Format("Complete level {0} to get a new Tibbla!", next + 1));
  }
  const CharacterType reward = levels.GetLevelData(next).RewardCharacterType;
  const GameModeType side = PlayMode::Get().Side();
  if (RewardRenderer* renderer = rewardRenderer.get()) renderer->ShowCharacter(reward, side);
  if (engine::Label* name = rewardName.get()) name->SetText(Configuration::PlayerName(side, reward));
}

}  // namespace Scripts::Game::Sorting::UI

#include "sorting/NextRewardView.h"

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
  node().SetActive(true);
  if (nextRewardOnLevelPlace) {
    nextRewardOnLevelPlace->SetText(next == level ? std::string("Complete current level to get a new Tibbla!")
                                                  : Format("Complete level {0} to get a new Tibbla!", next + 1));
  }
  if (RewardRenderer* renderer = rewardRenderer.get())
    renderer->ShowCharacter(levels.GetLevelData(next).RewardCharacterType, PlayMode::Get().Side());
}

}  // namespace Scripts::Game::Sorting::UI

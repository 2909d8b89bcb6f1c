#include "sorting/DropHolder.h"

#include "sorting/Hand.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting {

void DropHolder::OnDrop(engine::PointerEventData& /*event*/) {
  if (LevelManager* manager = LevelManager::Instance()) manager->StopPlaySound();
  if (Hand* hand = Hand::Instance()) hand->SendTibblesBack();
}

}  // namespace Scripts::Game::Sorting

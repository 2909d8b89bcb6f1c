/*
 * Sends the carried run home when it is dropped here, after stopping the pick-up loop.
 */
#include "sorting/DropHolder.h"

#include "sorting/Hand.h"
#include "sorting/LevelManager.h"

namespace Scripts::Game::Sorting {

void DropHolder::OnDrop(engine::PointerEventData& /*event*/) {
  Hand* hand = Hand::Instance();
  LevelManager* manager = LevelManager::Instance();
  if (manager) manager->StopPlaySound();
  // HasTibbles has to be asked before SendTibblesBack, which empties the list.
  if (manager && hand && hand->HasTibbles()) manager->OnDropRefused(false);
  if (hand) hand->SendTibblesBack();
}

}  // namespace Scripts::Game::Sorting

/*
 * Carries a lifted run between containers: AddTibbles takes the shared list and moves its
 * creatures onto the hand's slots, and SendTibblesBack or ClearTibbles ends the carry. The list
 * object is shared with whoever lifted the run, so emptying it here empties it for them too.
 */
#include "sorting/Hand.h"

#include "sorting/TibbleContainer.h"

namespace Scripts::Game::Sorting {

bool Hand::HasTibbles() const { return _tibbles && !_tibbles->empty(); }

glm::vec3 Hand::SlotPosition(std::size_t index) const {
  if (index < tibblePoints.size() && tibblePoints[index]) return tibblePoints[index]->worldPosition();
  // More creatures than slots: stack them on from the last slot at the last step.
  if (tibblePoints.size() >= 2 && tibblePoints[0] && tibblePoints.back()) {
    const glm::vec3 last = tibblePoints.back()->worldPosition();
    const glm::vec3 step = (last - tibblePoints[0]->worldPosition()) / static_cast<float>(tibblePoints.size() - 1);
    // With three slots at x = 0, 1 and 2 the step is 1, so index 3 lands at 2 + 1 * (3 + 1 - 3) =
    // 3 and index 4 at 4.
    return last + step * static_cast<float>(index + 1 - tibblePoints.size());
  }
  return node().worldPosition();
}

void Hand::AddTibbles(std::shared_ptr<TibbleList> tibbles) {
  if (HasTibbles()) return;
  _tibbles = std::move(tibbles);
  if (!_tibbles) return;
  for (std::size_t i = 0; i < _tibbles->size(); ++i) {
    Tibble* tibble = (*_tibbles)[i].get();
    if (!tibble) continue;
    // From here on the creature hangs under the hand, not its container, which is why
    // LevelManager::Clear destroys carried creatures separately.
    tibble->node().SetParent(&node(), true);
    tibble->node().SetWorldPosition(SlotPosition(i));
  }
}

void Hand::SendTibblesBack() {
  if (!HasTibbles()) return;
  for (const auto& tibble : *_tibbles)
    if (tibble) tibble->GoBack();
  // The first creature's container stands for the whole run, so a run must come from a single
  // container.
  Tibble* first = _tibbles->front().get();
  if (TibbleContainer* home = first ? first->TibbleContainer() : nullptr) home->AddTibble(_tibbles);
  // Has to come last: it empties the same list that AddTibble has just been given.
  ClearTibbles();
}

void Hand::ClearTibbles() {
  if (_tibbles) _tibbles->clear();
  IsDragging = false;
}

}  // namespace Scripts::Game::Sorting

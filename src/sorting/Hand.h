#pragma once

#include <memory>
#include <vector>

#include "app/Singleton.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "sorting/Tibble.h"

namespace Scripts::Game::Sorting {

// The node that follows the pointer during a drag and carries the lifted run in its own slots.
class Hand : public Singleton<Hand> {
 public:
  std::vector<engine::Ref<engine::Node>> tibblePoints;  // carry slots, set in the scene
  bool IsDragging = false;                              // a drag is under way; no second one starts

  // Takes a lifted run (the container's own list object) into the hand, unless it carries one.
  void AddTibbles(std::shared_ptr<TibbleList> tibbles);
  // Returns the carried run to the container it came from, on top of what is there.
  void SendTibblesBack();
  // Forgets the carried run once it has landed somewhere.
  void ClearTibbles();

  const std::shared_ptr<TibbleList>& Tibbles() const { return _tibbles; }
  bool HasTibbles() const;

 private:
  glm::vec3 SlotPosition(std::size_t index) const;

  std::shared_ptr<TibbleList> _tibbles;
};

}  // namespace Scripts::Game::Sorting

/*
 * Numbers positions through a hash index over a growing list, where slots hold numbers and never
 * the positions themselves.
 */
#include "StateTable.h"

namespace levelcheck {

StateTable::StateTable() : _slots(1u << 12, 0), _mask((1u << 12) - 1) {}

std::pair<uint32_t, bool> StateTable::FindOrInsert(const SortingState& state) {
  // Grows before probing, since the slot depends on _mask: 2048 positions fit 4096 slots, and the
  // next call doubles them, so a probe always meets a free slot.
  if (2 * (_states.size() + 1) > _slots.size()) Grow();
  std::size_t slot = state.Hash() & _mask;
  while (_slots[slot] != 0) {
    const uint32_t index = _slots[slot] - 1;
    if (_states[index] == state) return {index, false};
    slot = (slot + 1) & _mask;
  }
  const auto index = static_cast<uint32_t>(_states.size());
  _states.push_back(state);
  _slots[slot] = index + 1;
  return {index, true};
}

void StateTable::Grow() {
  std::vector<uint32_t> slots(_slots.size() * 2, 0);
  const std::size_t mask = slots.size() - 1;
  // The stored positions are already distinct, so rehashing needs no comparison, and their numbers
  // stay the same.
  for (uint32_t index = 0; index < _states.size(); ++index) {
    std::size_t slot = _states[index].Hash() & mask;
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = index + 1;
  }
  _slots = std::move(slots);
  _mask = mask;
}

}  // namespace levelcheck

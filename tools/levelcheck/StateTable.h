#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "SortingState.h"

namespace levelcheck {

// The set of positions met by the search, each numbered in the order it was first met.
// Open addressing with linear probing over a power-of-two table kept at most half full; a slot
// holds a position's number plus one, 0 when free.
class StateTable {
 public:
  StateTable();

  // The number of `state`, adding it when it is new; the flag tells whether it was added.
  std::pair<uint32_t, bool> FindOrInsert(const SortingState& state);
  const SortingState& At(uint32_t index) const { return _states[index]; }
  std::size_t Size() const { return _states.size(); }

 private:
  void Grow();

  std::vector<SortingState> _states;
  std::vector<uint32_t> _slots;
  std::size_t _mask = 0;
};

}  // namespace levelcheck

/*
 * Packs containers into 16-bit codes, and orders and hashes whole positions so that a search can
 * recognise ones it has met. Hashing and equality depend on container order, so Canonicalize must
 * run before a position is looked up. Facts about single codes come from a table built on first
 * use.
 */
#include "SortingState.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace levelcheck {

// With three containers, {0, 0x0002, 0x0011} becomes {0x0011, 0x0002, 0}; codes past
// containerCount stay put.
void SortingState::Canonicalize(int containerCount) {
  std::sort(codes.begin(), codes.begin() + containerCount, std::greater<>());
}

std::size_t SortingState::Hash() const {
  // Three 64-bit words, each scrambled with a different odd constant, then a final avalanche.
  static_assert(sizeof(codes) == 3 * sizeof(uint64_t));
  uint64_t w[3];
  std::memcpy(w, codes.data(), sizeof(w));
  uint64_t h = w[0] * 0x9E3779B97F4A7C15ull;
  h ^= (w[1] * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
  h ^= (w[2] * 0x165667B19E3779F9ull) + (h << 6) + (h >> 2);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<std::size_t>(h);
}

const std::array<ContainerInfo, 65536>& ContainerCodes::Table() {
  static const auto table = [] {
    std::array<ContainerInfo, 65536> t{};
    for (uint32_t code = 0; code < t.size(); ++code) {
      ContainerInfo& info = t[code];
      int kinds[SortingState::kMaxCapacity];
      int count = 0;
      // Counting stops at the first free slot, so 0x0101 counts as one creature.
      while (count < SortingState::kMaxCapacity && ((code >> (4 * count)) & 0xF) != 0) {
        kinds[count] = static_cast<int>((code >> (4 * count)) & 0xF);
        ++count;
      }
      info.count = static_cast<uint8_t>(count);
      if (count == 0) continue;
      info.bottom = static_cast<uint8_t>(kinds[0]);
      int runs = 1;
      // 0x1211 reads 1, 1, 2, 1 from the bottom: three runs.
      for (int i = 1; i < count; ++i) runs += kinds[i] != kinds[i - 1] ? 1 : 0;
      info.runs = static_cast<uint8_t>(runs);
    }
    return t;
  }();
  return table;
}

// Kinds must fit 4 bits or they spill into the next slot; {1, 1, 2} gives 0x0211.
uint16_t ContainerCodes::Encode(const int* kinds, int count) {
  uint32_t code = 0;
  for (int i = 0; i < count; ++i) code |= static_cast<uint32_t>(kinds[i]) << (4 * i);
  return static_cast<uint16_t>(code);
}

}  // namespace levelcheck

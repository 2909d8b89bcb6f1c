#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace levelcheck {

// One position of a sorting level, packed for the search. Each container is a 16-bit code of
// four 4-bit slots, the bottom slot in the lowest bits; a slot holds a kind number 1..15 or 0
// when it is free. Containers are interchangeable, so the canonical form keeps the codes sorted
// (largest first, empty containers last): positions that differ only by the order of their
// containers are one position.
struct SortingState {
  static constexpr int kMaxContainers = 12;
  static constexpr int kMaxCapacity = 4;
  static constexpr int kMaxKinds = 15;

  std::array<uint16_t, kMaxContainers> codes{};

  bool operator==(const SortingState&) const = default;

  void Canonicalize(int containerCount);
  std::size_t Hash() const;
};

// What the search needs to know about one container code, computed once for all 65536 codes.
struct ContainerInfo {
  uint8_t count = 0;   // creatures in the container
  uint8_t bottom = 0;  // kind of the bottom creature, 0 when empty
  uint8_t runs = 0;    // number of runs of one kind, bottom to top
};

class ContainerCodes {
 public:
  static const ContainerInfo& Info(uint16_t code) { return Table()[code]; }
  static uint16_t Encode(const int* kinds, int count);

 private:
  static const std::array<ContainerInfo, 65536>& Table();
};

}  // namespace levelcheck

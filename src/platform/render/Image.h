#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// RGBA8 pixels in memory, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

}  // namespace engine

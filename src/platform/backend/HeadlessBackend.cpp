/*
 * Reads the steady clock as seconds; only differences between two readings carry meaning.
 */
#include "platform/backend/HeadlessBackend.h"

#include <chrono>

namespace engine {

double HeadlessBackend::Now() const {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace engine

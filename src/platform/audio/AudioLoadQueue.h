#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioRequest.h"

namespace engine {

// The sound loads in flight. Each is decoded at the start of the frame after the one that
// made it, so a request is never done in the frame it was made.
class AudioLoadQueue {
 public:
  void Add(std::shared_ptr<AudioRequest> request) { pending_.push_back(std::move(request)); }
  void Complete(uint64_t frame);
  size_t pending() const { return pending_.size(); }

 private:
  static void Load(AudioRequest& request);

  std::vector<std::shared_ptr<AudioRequest>> pending_;
};

}  // namespace engine

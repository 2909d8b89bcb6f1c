#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioRequest.h"
#include "platform/core/Routine.h"

namespace engine {

// Loads a sound from a local file URL ("file://" + path), declared as a given type. The
// request completes in a later frame; wait for it in a routine with
// `co_await AudioLoader::Wait(request)`.
class AudioLoader {
 public:
  static std::shared_ptr<AudioRequest> Request(const std::string& url, AudioType type);
  static WaitAwaiter Wait(const std::shared_ptr<AudioRequest>& request);
};

}  // namespace engine

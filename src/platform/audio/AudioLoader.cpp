#include "platform/audio/AudioLoader.h"

#include "platform/audio/AudioLoadQueue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"

namespace engine {

std::shared_ptr<AudioRequest> AudioLoader::Request(const std::string& url, AudioType type) {
  AudioSystem& audio = AudioSystem::Get();
  auto request = std::make_shared<AudioRequest>(url, type, Runtime::Get().time().frameCount());
  audio.loads().Add(request);
  return request;
}

WaitAwaiter AudioLoader::Wait(const std::shared_ptr<AudioRequest>& request) {
  // The predicate holds the request, so it lives as long as the wait does.
  return Until([request] { return !request || request->isDone(); });
}

}  // namespace engine

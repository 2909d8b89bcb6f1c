#include "platform/audio/AudioLoadQueue.h"

#include <string_view>

#include "platform/audio/SoundFileDecoder.h"

namespace engine {

void AudioLoadQueue::Complete(uint64_t frame) {
  std::vector<std::shared_ptr<AudioRequest>> later;
  for (auto& request : pending_) {
    if (request->frame() < frame) {
      Load(*request);
    } else {
      later.push_back(std::move(request));
    }
  }
  pending_ = std::move(later);
}

void AudioLoadQueue::Load(AudioRequest& request) {
  constexpr std::string_view kScheme = "file://";
  const std::string& url = request.url();
  if (url.compare(0, kScheme.size(), kScheme) != 0) {
    request.Finish(nullptr, "unsupported URL (only file:// is read): " + url);
    return;
  }
  const std::string path = url.substr(kScheme.size());
  if (request.type() == AudioType::Unknown) {
    request.Finish(nullptr, "unknown audio type for " + path);
    return;
  }
  SoundFileDecoder::Result result = SoundFileDecoder::Decode(path, request.type() == AudioType::WAV);
  request.Finish(std::move(result.clip), std::move(result.error));
}

}  // namespace engine

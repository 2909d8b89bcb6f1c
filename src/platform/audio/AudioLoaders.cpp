#include "platform/audio/AudioLoaders.h"

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileDecoder.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

void RegisterAudioLoaders() {
  Resources::Get().RegisterLoader<SoundClip>(
      {".ogg", ".wav", ".flac"}, [](const std::filesystem::path& file) -> std::shared_ptr<SoundClip> {
        SoundFileDecoder::Result result = SoundFileDecoder::Decode(file, file.extension() == ".wav");
        if (!result.clip) DebugLog("Sound " + file.string() + " cannot be loaded: " + result.error);
        return result.clip;
      });
}

}  // namespace engine

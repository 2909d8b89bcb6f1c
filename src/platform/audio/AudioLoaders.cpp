/*
 * Teaches the resource system to turn sound files into clips. The loader first asks for a clip
 * decoded ahead of time and otherwise decodes the file on the spot; a failure is logged and yields
 * a null clip.
 */
#include "platform/audio/AudioLoaders.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileDecoder.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

const std::vector<std::string>& SoundExtensions() {
  static const std::vector<std::string> extensions = {".ogg", ".wav", ".flac"};
  return extensions;
}

void RegisterAudioLoaders() {
  Resources::Get().RegisterLoader<SoundClip>(
      SoundExtensions(), [](const std::filesystem::path& file) -> std::shared_ptr<SoundClip> {
        // Decoded ahead on the worker (SoundPreloads), or here and now.
        if (AudioSystem* audio = AudioSystem::TryGet()) {
          if (auto clip = audio->preloads().Take(file)) return clip;
        }
        // The extension test is case-sensitive: only a lowercase ".wav" sets the decoder's WAV
        // flag.
        SoundFileDecoder::Result result = SoundFileDecoder::Decode(file, file.extension() == ".wav");
        if (!result.clip) DebugLog("Sound " + file.string() + " cannot be loaded: " + result.error);
        return result.clip;
      });
}

}  // namespace engine

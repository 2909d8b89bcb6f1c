#include "platform/backend/PlatformServices.h"

#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderLoaders.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {
// Headless runs have no devices: the mix goes to --audio-out (or nowhere) and the microphone
// hears --mic-in (or nothing), both in step with game time.
AudioSettings AudioSettingsFor(const Options& options) {
  AudioSettings audio;
  audio.bufferFrames = options.audioBuffer;
  audio.fixedFps = options.fixedFps;
  if (options.headless) {
    audio.output = options.audioOut.empty() ? AudioSettings::Output::None : AudioSettings::Output::File;
    audio.outputFile = options.audioOut;
    audio.input = options.micIn.empty() ? AudioSettings::Input::None : AudioSettings::Input::File;
    audio.inputFile = options.micIn;
  } else {
    audio.output = AudioSettings::Output::Device;
    audio.input = AudioSettings::Input::Device;
  }
  return audio;
}
}  // namespace

std::unique_ptr<Backend> InstallPlatformServices(Runtime& runtime, const Options& options) {
  PhysicsWorld::Of(runtime);
  runtime.AddService(std::make_unique<EventSystem>(runtime));
  runtime.AddService(std::make_unique<AudioSystem>(AudioSettingsFor(options)));
  RegisterAudioLoaders();
  RegisterRenderLoaders();
  return std::make_unique<HeadlessBackend>();
}

}  // namespace engine

#include "platform/backend/PlatformServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlBackend.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlWindow.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/UnusedAssets.h"
#include "platform/ui/EventSystem.h"
#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/PageBackend.h"
#include "platform/backend/web/PageStorage.h"
#include "platform/storage/Files.h"
#endif

namespace engine {

namespace {
#if defined(__EMSCRIPTEN__)
using WindowBackend = PageBackend;
#else
using WindowBackend = SdlBackend;
#endif

// Drawing needs a window: a real one, or a hidden off-screen one for a headless screenshot.
// Headless runs without a screenshot have no GL at all.
std::shared_ptr<GlWindow> InstallRenderer(Runtime& runtime, const Options& options) {
  if (options.headless && options.screenshot.empty()) return nullptr;
  SdlBackend::SetInputHints();
  GlWindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.fullscreen = options.fullscreen;
  window.vsync = !options.unpaced;
  window.visible = !options.headless;
  window.offscreen = options.headless;
  window.command = options.launchCommand;
  std::string error;
  const auto opening = std::chrono::steady_clock::now();
  std::shared_ptr<GlWindow> gl = GlWindow::Create(window, &error);
  const auto opened = std::chrono::steady_clock::now();
  if (!gl) {
    std::fprintf(stderr, "loopstage: %s\n", error.c_str());
    if (!options.headless) std::exit(1);  // a windowed game without a window cannot be played
    return nullptr;
  }
  if (const auto path = Resources::Get().Resolve("UI/WindowIcon", {".png"})) {
    if (const auto icon = ImageFile::LoadPng(*path)) gl->SetIcon(*icon);
  }
  Renderer::Settings settings;
  settings.quality = options.quality.value_or(RenderQuality::Level::Auto);
  settings.qualityFromCommandLine = options.quality.has_value();
  settings.drawEveryFrame = !options.headless;  // headless draws only the screenshot
  settings.screenshotOnQuit = options.screenshot;
  auto& renderer = runtime.AddService(std::make_unique<Renderer>(gl, settings));
  if (!renderer.ok()) std::fprintf(stderr, "loopstage: cannot draw: %s\n", renderer.error().c_str());
  auto ms = [](auto from, auto to) {
    return std::to_string(std::chrono::round<std::chrono::milliseconds>(to - from).count());
  };
  runtime.log().Write("Renderer: " + gl->Describe() + "; the window and context took " + ms(opening, opened) +
                      " ms, the shaders " + ms(opened, std::chrono::steady_clock::now()) + " ms");
  return gl;
}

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
  } else if (!options.audioOut.empty()) {
    // The page's capture of its mix (--audio-out, for its tests): rendered in step with game
    // time as a headless run writes it, so it is exact whatever the frame rate, and played too.
    audio.output = AudioSettings::Output::File;
    audio.outputFile = options.audioOut;
    audio.fileHeard = true;
    audio.input = AudioSettings::Input::Device;
    // A bar start is noticed up to a whole frame after its sample, and a slow page's frames are
    // longer than a desktop's: scheduled a longest frame ahead, every bar still starts on its
    // sample.
    const double longest = options.fixedFps > 0 ? 1.0 / options.fixedFps : FrameLoop::kMaxFrameDelta;
    audio.scheduleDelayFrames =
        std::max(audio.scheduleDelayFrames, static_cast<int>(std::ceil(longest * AudioSystem::kSampleRate)) + 1);
  } else {
    audio.output = AudioSettings::Output::Device;
    audio.input = AudioSettings::Input::Device;
  }
  return audio;
}
}  // namespace

std::unique_ptr<Backend> InstallPlatformServices(Runtime& runtime, const Options& options) {
  std::shared_ptr<GlWindow> window = InstallRenderer(runtime, options);
  PhysicsWorld::Of(runtime);
  runtime.AddService(std::make_unique<EventSystem>(runtime));
  runtime.AddService(std::make_unique<AudioSystem>(AudioSettingsFor(options)));
  runtime.AddService(std::make_unique<UnusedAssets>());
  RegisterAudioLoaders();
  RegisterRenderLoaders();
#if defined(__EMSCRIPTEN__)
  PageStorage::Install(Files::PersistentDataPath());
#endif
  if (window && !options.headless) return std::make_unique<WindowBackend>(window, !options.unpaced);
  return std::make_unique<HeadlessBackend>();
}

}  // namespace engine

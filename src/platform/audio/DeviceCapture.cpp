/*
 * Lists SDL's capture devices and records from one of them. SDL's callback writes mono float
 * samples into a ring, and Read drains it on the game's side, so neither waits for a frame or a
 * block of the other.
 */
#include "platform/audio/DeviceCapture.h"

#include <SDL.h>

#include "platform/audio/AlsaMessages.h"

#if defined(__EMSCRIPTEN__)
// The page's answer to the browser's microphone question: 0 not given yet, 1 allowed, 2 refused.
extern "C" int loopstage_microphone_state();
#endif

namespace engine {

namespace {
constexpr int kRingSeconds = 4;  // what the game thread may fall behind by before samples drop
}

DeviceCapture::~DeviceCapture() { Close(); }

std::vector<std::string> DeviceCapture::Devices() {
  std::vector<std::string> names;
#if defined(__EMSCRIPTEN__)
  // A page the player refused the microphone has none until it is reloaded.
  if (loopstage_microphone_state() == 2) return names;
#endif
  AlsaMessages::Capture();
  // SDL counts these calls, so the matching quit below leaves an already open capture running.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    names.emplace_back(name ? name : "Microphone " + std::to_string(i + 1));
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return names;
}

bool DeviceCapture::Open(const std::string& device, int frequency, std::string& error) {
  // The old device must be closed before ring_ is replaced, because its callback holds a raw
  // pointer to that ring.
  Close();
  AlsaMessages::Capture();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  ring_ = std::make_unique<SampleRing>(static_cast<size_t>(frequency) * kRingSeconds);
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &DeviceCapture::Callback;
  want.userdata = ring_.get();
  SDL_AudioSpec have{};
  // Allowing no changes makes SDL convert to the wanted format, which the callback relies on. An
  // empty name selects the default device.
  id_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
  if (id_ == 0) {
    error = SDL_GetError();
    Close();
    return false;
  }
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

// May be called repeatedly: subsystem_ ensures one quit for each successful init. The ring stays,
// so samples already captured can still be read.
void DeviceCapture::Close() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  id_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

bool DeviceCapture::refused() const {
#if defined(__EMSCRIPTEN__)
  return id_ != 0 && loopstage_microphone_state() == 2;
#else
  return false;
#endif
}

size_t DeviceCapture::Read(float* out, size_t max, double /*seconds*/) { return ring_ ? ring_->Read(out, max) : 0; }

// Runs on SDL's audio thread and touches nothing but the ring. A block of 2048 bytes holds 512
// samples.
void DeviceCapture::Callback(void* user, Uint8* stream, int bytes) {
  auto* ring = static_cast<SampleRing*>(user);
  ring->Write(reinterpret_cast<const float*>(stream), static_cast<size_t>(bytes) / sizeof(float));  // NOLINT
}

}  // namespace engine

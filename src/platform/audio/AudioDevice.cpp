#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SampleRing.h"

namespace engine {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Mixer& mixer, int sampleRate, int bufferFrames) {
  Close();
  state_ = OpenNow(mixer, sampleRate, bufferFrames) ? State::Open : State::Failed;
  return state_ == State::Open;
}

void AudioDevice::BeginOpen(Mixer& mixer, int sampleRate, int bufferFrames) {
#if defined(__EMSCRIPTEN__)
  // SDL's browser audio lives in the page's main thread (its Web Audio context), and opening it
  // only creates that context: it opens at once.
  Open(mixer, sampleRate, bufferFrames);
  return;
#endif
  Close();
  state_ = State::Opening;
  opened_.store(false, std::memory_order_relaxed);
  opener_ = std::thread([this, &mixer, sampleRate, bufferFrames] {
    OpenNow(mixer, sampleRate, bufferFrames);
    opened_.store(true, std::memory_order_release);
  });
}

AudioDevice::State AudioDevice::Poll() {
  if (state_ == State::Opening && opened_.load(std::memory_order_acquire)) return Wait();
  return state_;
}

AudioDevice::State AudioDevice::Wait() {
  if (state_ != State::Opening) return state_;
  opener_.join();
  state_ = id_ != 0 ? State::Open : State::Failed;
  return state_;
}

bool AudioDevice::OpenNow(Mixer& mixer, int sampleRate, int bufferFrames) {
  AlsaMessages::Capture();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return false;
  }
  subsystem_ = true;
  if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferFrames);
  want.callback = &AudioDevice::Callback;
  mixer_ = &mixer;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
  // renders 44100 Hz stereo float in buffers of the asked size.
  id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id_ == 0) {
    // The subsystem stays up until Close (at shutdown): quitting it now would wait about a
    // tenth of a second for ALSA's device watcher on a machine without a sound card.
    error_ = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(id_, 0);
  return true;
}

void AudioDevice::Close() {
  Wait();
  if (id_ != 0) SDL_CloseAudioDevice(id_);  // joins the audio thread
  id_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  state_ = State::Closed;
}

void AudioDevice::Callback(void* user, Uint8* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(user);
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  auto* samples = reinterpret_cast<float*>(stream);  // NOLINT: SDL hands the buffer as bytes
  if (SampleRing* source = device->source_) {
    const size_t wanted = static_cast<size_t>(frames) * Mixer::kChannels;
    const size_t got = source->Read(samples, wanted);
    std::fill(samples + got, samples + wanted, 0.0f);
    return;
  }
  device->mixer_->Render(samples, frames);
}

}  // namespace engine

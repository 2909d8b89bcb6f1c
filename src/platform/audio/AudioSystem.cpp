#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/AudioLoadQueue.h"
#include "platform/audio/MicrophoneInput.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {

namespace {
// Live output: commands are heard two device buffers after their frame, so the commands of a
// frame always reach the mixer before their first sample is due.
int DeviceLatency(int bufferFrames) { return 2 * bufferFrames; }
// How far a file's mix may run ahead of the device playing it before blocks are dropped (when
// the game runs faster than real time).
constexpr int kHeardSeconds = 1;
}  // namespace

AudioSystem::AudioSystem(AudioSettings settings)
    : settings_(std::move(settings)),
      mixer_(kSampleRate,
             settings_.output == AudioSettings::Output::Device ? DeviceLatency(settings_.bufferFrames) : 0),
      clock_(kSampleRate, settings_.fixedFps),
      microphone_(std::make_unique<MicrophoneInput>(settings_)),
      // Lockstep runs (no live device, or a fixed frame rate) wait for decodes at the next frame
      // start, so that they are the same every time.
      loads_(std::make_unique<AudioLoadQueue>(lockstep())),
      preloads_(std::make_unique<SoundPreloads>(*loads_, lockstep())) {
  OpenOutput();
}

AudioSystem::~AudioSystem() { Shutdown(); }

AudioSystem* AudioSystem::TryGet() {
  Runtime* rt = Runtime::TryGet();
  return rt ? rt->GetService<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Get() {
  Runtime& rt = Runtime::Get();
  if (auto* audio = rt.GetService<AudioSystem>()) return *audio;
  AudioSettings silent;
  silent.fixedFps = rt.time().targetFrameRate() > 0 ? rt.time().targetFrameRate() : 0;
  return rt.AddService(std::make_unique<AudioSystem>(silent));
}

void AudioSystem::OpenOutput() {
  switch (settings_.output) {
    case AudioSettings::Output::None:
      break;
    case AudioSettings::Output::Device:
      // In the background: the first frames are drawn meanwhile (see DeviceSettled).
      device_.BeginOpen(mixer_, kSampleRate, settings_.bufferFrames);
      break;
    case AudioSettings::Output::File:
      if (!file_.Open(settings_.outputFile, Mixer::kChannels, kSampleRate)) {
        DebugNotice("Audio: " + file_.error() + "; the game runs silent");
      } else if (settings_.fileHeard) {
        heard_ = std::make_unique<SampleRing>(static_cast<size_t>(kSampleRate) * Mixer::kChannels * kHeardSeconds);
        device_.SetSource(heard_.get());
        device_.BeginOpen(mixer_, kSampleRate, settings_.bufferFrames);
      }
      break;
  }
}

void AudioSystem::WaitForOutput() {
  if (device_.state() == AudioDevice::State::Opening) DeviceSettled(device_.Wait());
}

void AudioSystem::DeviceSettled(AudioDevice::State state) {
  for (const std::string& line : AlsaMessages::Take()) DebugLog(line);
  if (state != AudioDevice::State::Failed) return;
  if (file_.isOpen()) {
    DebugLog("Audio: no playback device (" + device_.error() + "); the mix goes to the file only");
    return;
  }
  DebugNotice("Audio: no playback device (" + device_.error() + "); the game runs silent");
  // Nothing will play what waited for the device.
  pending_.clear();
}

int AudioSystem::AcquirePlayer() {
  if (!freePlayers_.empty()) {
    const int id = freePlayers_.back();
    freePlayers_.pop_back();
    return id;
  }
  // Beyond the mixer's table a player still keeps its state; the mixer ignores its commands.
  return nextPlayer_++;
}

void AudioSystem::ReleasePlayer(int player, int64_t stopDelay) {
  if (player < 0) return;
  MixCommand stop;
  stop.kind = MixCommand::Kind::StopAll;
  stop.player = player;
  stop.delay = stopDelay;
  Send(stop);
  MixCommand volume;
  volume.kind = MixCommand::Kind::PlayerVolume;
  volume.player = player;
  volume.volume = 1.0f;
  Send(volume);
  if (player < Mixer::kMaxPlayers) freePlayers_.push_back(player);
}

void AudioSystem::Send(MixCommand command) {
  if (!hasOutput() || command.player >= Mixer::kMaxPlayers) return;
  command.at = now_;
  pending_.push_back(std::move(command));
}

void AudioSystem::SetListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  MixCommand command;
  command.kind = MixCommand::Kind::ListenerVolume;
  command.volume = listener_;
  Send(command);
}

void AudioSystem::EarlyUpdate() {
  Runtime& rt = Runtime::Get();
  if (device_.state() == AudioDevice::State::Opening) DeviceSettled(device_.Poll());
  microphone_->Update(rt.time().unscaledDeltaTime());
  loads_->Complete(rt.time().frameCount());
}

void AudioSystem::Commit() {
  size_t sent = 0;
  while (sent < pending_.size() && mixer_.FreeCommandSlots() > 0) {
    if (!mixer_.Send(pending_[sent])) break;
    ++sent;
  }
  // Anything the queue could not take goes with the next frame (and joins late, in time).
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
  mixer_.SetAudioTime(now_);
}

void AudioSystem::DropReleased() {
  while (mixer_.released().Pop()) {
  }
}

void AudioSystem::EndFrame() {
  if (shutDown_) return;
  const int frames = clock_.Next(Runtime::Get().time().unscaledDeltaTime());
  if (hasOutput()) Commit();
  if (file_.isOpen()) {
    frameMix_.resize(static_cast<size_t>(frames) * Mixer::kChannels);
    mixer_.Render(frameMix_.data(), frames);
    if (heard_) heard_->Write(frameMix_.data(), frameMix_.size());
    if (!file_.Write(frameMix_.data(), frames)) {
      DebugLog("Audio: " + file_.error() + "; the mix is no longer written");
      file_.Close();
    }
  }
  DropReleased();
  now_ += frames;
}

void AudioSystem::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  microphone_->Close();
  device_.Close();
  file_.Close();
  DropReleased();
  pending_.clear();
}

}  // namespace engine

#include "recording/AudioRecorderWindow.h"

#include "app/Format.h"
#include "app/PlayMode.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/storage/Files.h"

MenuWindow::GameModeType AudioRecorderWindow::_targetGameMode() { return PlayMode::Get().MenuMode(); }

void AudioRecorderWindow::Show(SoundPadItem* soundItem) {
  _targetSoundItem.Reset(soundItem);
  WindowCore::Show();
}

std::filesystem::path AudioRecorderWindow::GetAudioSavePath(MenuWindow::GameModeType mode, CharacterType type) {
  const std::filesystem::path folder = engine::Files::PersistentDataPath() / "Recordings" / Format("{0}", mode);
  if (!engine::Files::DirectoryExists(folder)) engine::Files::CreateDirectory(folder);
  return folder / Format("{0}.wav", type);
}

bool AudioRecorderWindow::HasTake(GameModeType mode, CharacterType type) const {
  return engine::Files::FileExists(GetAudioSavePath(mode, type));
}

void AudioRecorderWindow::Init() {
  if (_initialized && _audioPlayer) return;
  _initialized = true;
  engine::AudioPlayer* player = node().GetComponent<engine::AudioPlayer>();
  if (!player) player = &node().AddComponent<engine::AudioPlayer>();
  _audioPlayer.Reset(player);
}

void AudioRecorderWindow::Stop() {
  if (engine::AudioPlayer* player = _audioPlayer.get()) player->Stop();
  StopAllRoutines();
}

engine::Routine AudioRecorderWindow::LoadAndPlayAudio(LoadCallback callback, SoundPadItem* soundItem) {
  Init();
  engine::Ref<SoundPadItem> item(soundItem);
  const Configuration::CharacterDataPreset* info = soundItem ? soundItem->Info() : nullptr;
  const CharacterType type = info ? info->Type : (soundItem ? soundItem->CharacterType() : CharacterType::None);
  const std::filesystem::path path = GetAudioSavePath(_targetGameMode(), type);
  auto request = engine::AudioLoader::Request("file://" + path.string(), engine::AudioType::WAV);
  co_await engine::AudioLoader::Wait(request);
  if (!request->succeeded()) {
    engine::DebugLog("Error loading audio: " + request->error() + " | " + path.string());
    co_return;
  }
  std::shared_ptr<engine::SoundClip> clip = request->clip();
  if (engine::AudioPlayer* player = _audioPlayer.get()) player->SetClip(clip);
  if (callback) callback(clip);
  for (;;) {
    engine::AudioPlayer* player = _audioPlayer.get();
    if (!player || !player->isPlaying()) break;
    co_await engine::NextFrame();
  }
  Stop();
}

#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "app/MenuWindow.h"
#include "content/CharacterType.h"
#include "pad/PadRecorder.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioPlayer;
class SoundClip;
}  // namespace engine

class SoundPadItem;

// The recorder window for one pad item, and the storage of the player's takes: one WAV file
// per menu mode and character kind under the data directory.
class AudioRecorderWindow : public PadRecorder {
 public:
  static constexpr int AUDIO_SAMPLE_RATE = 44100;

  // Opens the window for the item.
  void Show(SoundPadItem* soundItem) override;
  using WindowCore::Show;

  // <data>/Recordings/<mode>/<type>.wav; the folder is created when it is missing.
  static std::filesystem::path GetAudioSavePath(MenuWindow::GameModeType mode, CharacterType type);
  bool HasTake(GameModeType mode, CharacterType type) const override;
  // Loads the stored take of the item for the current menu mode into the window's player and
  // hands it to the callback; runs as a routine of whoever starts it.
  engine::Routine LoadAndPlayAudio(LoadCallback callback, SoundPadItem* soundItem) override;

  // Takes the audio player on the window's node (adding one when there is none).
  void Init();
  // Stops the preview and every routine of the window.
  void Stop();

  SoundPadItem* TargetSoundItem() const { return _targetSoundItem.get(); }
  engine::AudioPlayer* Player() const { return _audioPlayer.get(); }

 private:
  static MenuWindow::GameModeType _targetGameMode();

  engine::Ref<SoundPadItem> _targetSoundItem;
  engine::Ref<engine::AudioPlayer> _audioPlayer;
  bool _initialized = false;
};

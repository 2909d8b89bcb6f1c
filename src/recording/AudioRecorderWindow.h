#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MenuWindow.h"
#include "content/CharacterType.h"
#include "pad/PadRecorder.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "recording/InputLevel.h"

namespace engine {
class AudioPlayer;
class Button;
class Label;
class Node;
class Slider;
class SoundClip;
class UiImage;
class UiRect;
}  // namespace engine

class SoundPadItem;

// The recorder window for one pad item, and the storage of the player's takes: one WAV file
// per menu mode and character kind under the data directory. The window shows the stored take
// as a waveform, previews it, records a new take of at most five seconds with the microphone,
// removes it, and on closing hands the loaded take to the item. The stage is muted while the
// window is open.
class AudioRecorderWindow : public PadRecorder {
 public:
  static constexpr int AUDIO_SAMPLE_RATE = 44100;
  static constexpr int kTakeSeconds = 5;
  static constexpr const char* kWaveformPartPath = "Prefabs/UI/WaveformPart";

  // --- designer-set: player settings ---
  engine::Ref<engine::Slider> _previewProgress;
  engine::Ref<engine::Node> _baseButtons;
  engine::Ref<engine::Node> _playButton;
  engine::Ref<engine::Node> _stopButton;
  engine::Ref<engine::Button> _closeButton;
  // --- designer-set: recording settings ---
  engine::Ref<engine::Label> _recordingTimeLabel;
  engine::Ref<engine::Node> _recordingButtons;
  // --- designer-set: preview settings ---
  engine::Ref<engine::UiRect> _waveformContainer;
  float _waveformScale = 100.0f;
  // --- designer-set: what the player sees around a take ---
  engine::Ref<engine::Button> _recordButton;    // not interactable while a take runs
  engine::Ref<engine::UiImage> _inputLevel;     // filled with the microphone's level while recording
  engine::Ref<engine::Label> _statusLabel;      // what the window is doing, or why it cannot
  engine::Ref<engine::UiImage> _characterIcon;  // the item the window works for

  // --- opening and closing ---
  void Show(SoundPadItem* targetSoundItem) override;
  using WindowCore::Show;
  void Hide() override;
  void RemoveSound();
  void MuteCharacters(bool mute);
  void PlayStopClick();

  // --- recording ---
  void StartRecording();
  void StopRecording();
  void CancelRecording();

  // --- storage ---
  // <data>/Recordings/<mode>/<type>.wav; the folder is created when it is missing, on every call.
  static std::filesystem::path GetAudioSavePath(MenuWindow::GameModeType mode, CharacterType type);
  bool HasTake(GameModeType mode, CharacterType type) const override;
  // Loads the stored take of the item for the current menu mode into the window's player and
  // hands it to the callback; then follows the preview until it ends. Runs as a routine of
  // whoever starts it.
  engine::Routine LoadAndPlayAudio(LoadCallback callback, SoundPadItem* soundItem) override;

  // --- read by the scene, the pad and tests ---
  SoundPadItem* TargetSoundItem() const { return _targetSoundItem.get(); }
  engine::AudioPlayer* Player() const { return _audioPlayer.get(); }
  bool IsRecording() const { return _isRecording; }
  const std::shared_ptr<engine::SoundClip>& RecordingClip() const { return _recordingClip; }
  int WaveformResolution() const { return _waveformResolution; }
  static std::string FormatCountdown(float totalSeconds);

  void Update() override;
  void OnDisable() override;

 private:
  static MenuWindow::GameModeType _targetGameMode();
  static std::vector<uint8_t> ConvertToWav(const std::vector<float>& samples, int channels, int sampleRate);
  CharacterType TargetType() const;

  void Init();
  void Play();
  void Stop();
  void SaveRecordingToFile();
  engine::Routine StopRecordingAfterDelay(float delay);
  void UpdatePreviewProgress(float value, float fullValue);
  void DrawWaveform(const std::shared_ptr<engine::SoundClip>& clip);
  void ClearWaveform();
  static void DestroyAllChildren(engine::Node* parent);
  void PlaceBar(engine::Node& bar, int index, int count, float sample) const;

  void ShowRecordingControls(bool recording);
  void SetStatus(const std::string& text);
  void ShowCharacterIcon();
  void ShowPlaying(bool playing);

  std::shared_ptr<engine::SoundClip> _recordingClip;
  bool _isRecording = false;
  engine::Ref<engine::AudioPlayer> _audioPlayer;
  engine::Ref<SoundPadItem> _targetSoundItem;
  // The bar template, once found at its resource path.
  std::optional<std::string> _waveformBarTemplate;
  int _waveformResolution = 100;
  InputLevel _level;
};

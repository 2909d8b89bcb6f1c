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

// The recorder window for one pad item's kind. It shows the stored take (TakeStore) as a
// waveform, previews it, records a new take of at most five seconds with the microphone, removes
// it, and on closing hands the loaded take back to the item. The stage is muted while the window
// is open.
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
  void Show(CharacterType kind, TakeCallback onTake) override;
  using WindowCore::Show;
  void Hide() override;
  void RemoveSound();
  void MuteCharacters(bool mute);
  void PlayStopClick();

  // --- recording ---
  void StartRecording();
  void StopRecording();
  void CancelRecording();
  // The player refused the microphone while the take ran (a browser asks as it opens): the take
  // is dropped, nothing is written, and the recorder says there is no microphone.
  void DropRefusedTake();

  // --- storage ---
  // <data>/Recordings/<mode>/<type>.wav (kept by TakeStore); the folder is made only by a save.
  static std::filesystem::path GetAudioSavePath(MenuWindow::GameModeType mode, CharacterType type);

  // --- read by the scene, the pad and tests ---
  CharacterType TargetKind() const { return _targetKind; }
  engine::AudioPlayer* Player() const { return _audioPlayer.get(); }
  bool IsRecording() const { return _isRecording; }
  const std::shared_ptr<engine::SoundClip>& RecordingClip() const { return _recordingClip; }
  int WaveformResolution() const { return _waveformResolution; }
  static std::string FormatCountdown(float totalSeconds);

  void Update() override;
  void OnDisable() override;

 private:
  static MenuWindow::GameModeType _targetGameMode();
  // A take is stored for the kind in the current menu mode.
  bool HasTake() const;
  // Loads the stored take of the kind for the current menu mode into the window's player and
  // hands it to the callback; then follows the preview until it ends.
  engine::Routine LoadAndPlayAudio(TakeCallback callback);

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
  CharacterType _targetKind = CharacterType::None;
  TakeCallback _onTake;  // hands the take to the item the window was opened for
  // The bar template, once found at its resource path.
  std::optional<std::string> _waveformBarTemplate;
  int _waveformResolution = 100;
  InputLevel _level;
};

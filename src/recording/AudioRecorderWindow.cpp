/*
 * Records a short take for one character, stores it, plays it back with a waveform and hands the
 * clip to the caller when the window closes. Show sets the target kind and loads any stored take;
 * StartRecording and StopRecording capture and save a new one, which is then read back from the
 * store through LoadAndPlayAudio. The timed stop, loading and playback progress all run as
 * routines of this component, and Stop and CancelRecording end them all together, so new routines
 * must be started after those calls. _isRecording tells whether a take is running and gates
 * Update, OnDisable and RemoveSound.
 */
#include "recording/AudioRecorderWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analytics/GameAnalytics.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "app/TakeStore.h"
#include "app/UiSounds.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Templates.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "stage/Character.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {

// The default capture device.
const std::string kMicrophone;
// Frame times summed in floats fall a hair short of the exact figure; the timed stop allows
// for that instead of running one frame long.
constexpr float kTimeTolerance = 1e-5f;

constexpr const char* kHintEmpty = "Press record and sing or speak: a take lasts up to 5 seconds";
constexpr const char* kHintTake = "Play your take, record a new one, or remove it";
constexpr const char* kHintRecording = "Recording... press stop when you are done";
constexpr const char* kNoMicrophone = "No microphone found: connect one and try again";
constexpr const char* kMicrophoneFailed = "The microphone could not be started: try again";
// {0} takes the reason, cut down to its last part by SaveRecordingToFile.
constexpr const char* kSaveFailed = "Not saved: {0}. The old take stays";
constexpr const char* kUnreadable = "This take could not be read: record a new one";

float FrameSeconds() { return engine::Runtime::Get().time().deltaTime(); }

}  // namespace

// --- storage ---

MenuWindow::GameModeType AudioRecorderWindow::_targetGameMode() { return PlayMode::Get().MenuMode(); }

std::filesystem::path AudioRecorderWindow::GetAudioSavePath(MenuWindow::GameModeType mode, CharacterType type) {
  return TakeStore::PathOf(mode, type);
}

// Asks the store each time instead of keeping a flag, so the answer follows a save or a removal at
// once.
bool AudioRecorderWindow::HasTake() const { return TakeStore::Has(_targetGameMode(), _targetKind); }

void AudioRecorderWindow::SaveRecordingToFile() {
  if (!_recordingClip) {
    engine::DebugLog("No recording to save!");
    return;
  }
  const std::vector<float> samples = _recordingClip->GetData();
  // The file is replaced atomically: a failed write leaves the previous take as it was. The
  // player is told why (a full disk), as the settings' banner does.
  std::string why;
  if (!TakeStore::Save(_targetGameMode(), _targetKind, samples, _recordingClip->channels(), _recordingClip->frequency(),
                       &why)) {
    engine::DebugLog("Could not save the recording: " + TakeStore::PathOf(_targetGameMode(), _targetKind).string() +
                     ": " + why);
    // Only the text after the last ": " reaches the player: "write failed: disk full" becomes
    // "disk full". A reason without that separator is shown whole; the log above keeps the full
    // text.
    SetStatus(Format(kSaveFailed, why.substr(why.rfind(": ") == std::string::npos ? 0 : why.rfind(": ") + 2)));
    return;
  }
  SetStatus(kHintTake);
}

// Loads the stored take into the player, then calls back, then follows playback until it ends.
// Whether anything sounds is up to the callback: Play starts the player in it, while the others
// only draw, so the loop below ends at its first check.
engine::Routine AudioRecorderWindow::LoadAndPlayAudio(TakeCallback callback) {
  Init();
  // Copied before the first wait, so opening the window for another character meanwhile cannot mix
  // two targets within one load.
  const GameModeType mode = _targetGameMode();
  const CharacterType kind = _targetKind;
  // No take recorded yet: the line says so without asking the loader for a file that is not there.
  if (!TakeStore::Has(mode, kind)) {
    engine::DebugLog("Error loading audio: file not found | " + TakeStore::PathOf(mode, kind).string());
    co_return;
  }
  auto request = TakeStore::Load(mode, kind);
  co_await engine::AudioLoader::Wait(request);
  // The status line is touched only while the window is open, since the load may finish after it
  // has closed.
  if (!request->succeeded()) {
    engine::DebugLog("Error loading audio: " + request->error() + " | " + TakeStore::PathOf(mode, kind).string());
    // A take that is there but cannot be read counts as none; it stays on disk until the
    // player records again.
    if (Opened() && TakeStore::Has(mode, kind)) SetStatus(kUnreadable);
    co_return;
  }
  std::shared_ptr<engine::SoundClip> clip = request->clip();
  // The clip is set before the callback runs, because the callbacks read it back from the player
  // or start it.
  if (engine::AudioPlayer* player = _audioPlayer.get()) player->SetClip(clip);
  if (callback) callback(clip);
  for (;;) {
    // The player is fetched anew each frame, as it may have gone during the wait.
    engine::AudioPlayer* player = _audioPlayer.get();
    if (!player || !player->isPlaying()) break;
    const float length = player->clipLength();
    // A clip of length 0 shows no progress instead of dividing by zero. At 1.5 seconds of a 3
    // second clip the slider stands at 0.5 and the label reads 01:50.
    UpdatePreviewProgress(length > 0.0f ? player->time() / length : 0.0f, player->time());
    co_await engine::NextFrame();
  }
  // Has to stay the last step: Stop ends all routines of this component, this one included.
  Stop();
}

// --- recording ---

void AudioRecorderWindow::StartRecording() {
  if (_isRecording) {
    engine::DebugLog("Already recording!");
    return;
  }
  if (engine::Microphone::devices().empty()) {
    engine::DebugLog("No microphone detected!");
    SetStatus(kNoMicrophone);
    return;
  }
  // A preview still playing would sound into the take, and its end would stop the timed stop.
  Stop();
  std::shared_ptr<engine::SoundClip> clip =
      engine::Microphone::Start(kMicrophone, false, kTakeSeconds, AUDIO_SAMPLE_RATE);
  // Recording state and controls change only after the microphone has returned a clip, so a failed
  // start leaves the window ready for another try.
  if (!clip) {  // the microphone logged why
    SetStatus(kMicrophoneFailed);
    return;
  }
  _recordingClip = std::move(clip);
  _isRecording = true;
  ShowRecordingControls(true);
  UpdatePreviewProgress(0.0f, 0.0f);
  ClearWaveform();
  _level.Reset();
  SetStatus(kHintRecording);
  UiSounds::Play("RecordStart");
  // Started after the Stop above, which would otherwise end this routine too. That Stop also
  // clears a timed stop left over from an earlier take, which could cut this one short.
  StartRoutine(StopRecordingAfterDelay(static_cast<float>(kTakeSeconds)));
  GameAnalytics::OnRecordClicked(_targetKind);
}

// Shows the elapsed time and ends the take when the delay is up. With a delay of 5, a sum of
// 4.999995 already counts as done, because adding the tolerance takes it past 5.
engine::Routine AudioRecorderWindow::StopRecordingAfterDelay(float delay) {
  float t = 0.0f;
  while (t + kTimeTolerance < delay) {
    UpdatePreviewProgress(t / delay, t);
    co_await engine::NextFrame();
    t += FrameSeconds();
  }
  UpdatePreviewProgress(1.0f, 0.0f);
  // The take may already have been stopped by hand; then there is nothing left to end.
  if (_isRecording) StopRecording();
}

void AudioRecorderWindow::StopRecording() {
  if (!_isRecording) {
    engine::DebugLog("Not recording!");
    return;
  }
  // Cleared first, so Update no longer reads the microphone and the timed stop finds nothing to
  // do.
  _isRecording = false;
  ShowRecordingControls(false);
  engine::Microphone::End(kMicrophone);
  UiSounds::Play("RecordStop");
  SaveRecordingToFile();
  // Reads the stored file back instead of showing the captured clip, so the waveform is that of
  // the take on disk. After a failed save that is the earlier take, if there is one. Nothing is
  // played here.
  StartRoutine(LoadAndPlayAudio([this](const std::shared_ptr<engine::SoundClip>&) {
    UpdatePreviewProgress(0.0f, 0.0f);
    DrawWaveform(_audioPlayer ? _audioPlayer->clip() : nullptr);
  }));
}

// Ends the take without saving it and returns to the stored one. The steps are ordered:
// StopAllRoutines removes the timed stop and must come before the new load is started, or it would
// end that load as well.
void AudioRecorderWindow::CancelRecording() {
  _isRecording = false;
  ShowRecordingControls(false);
  engine::Microphone::End(kMicrophone);
  StopAllRoutines();
  UpdatePreviewProgress(0.0f, 0.0f);
  ClearWaveform();
  // The captured clip was never written, so HasTake speaks of the take stored earlier.
  SetStatus(HasTake() ? kHintTake : kHintEmpty);
  StartRoutine(LoadAndPlayAudio([this](const std::shared_ptr<engine::SoundClip>&) {
    DrawWaveform(_audioPlayer ? _audioPlayer->clip() : nullptr);
  }));
}

void AudioRecorderWindow::DropRefusedTake() {
  engine::DebugLog("No microphone detected!");
  CancelRecording();
  // Set after CancelRecording, which writes its own hint to the same line and would hide this
  // message.
  SetStatus(kNoMicrophone);
}

void AudioRecorderWindow::Update() {
  // _recordingClip is kept after a take ends, so the flag is what shows that the microphone is
  // running.
  if (!_isRecording || !_recordingClip) return;
  // Checked every frame of a take, as a refusal can show up after Start has already returned a
  // clip.
  if (engine::Microphone::WasRefused(kMicrophone)) {
    DropRefusedTake();
    return;
  }
  const float level = _level.Update(*_recordingClip, engine::Microphone::GetPosition(kMicrophone), FrameSeconds());
  if (engine::UiImage* meter = _inputLevel.get()) meter->fillAmount = level;
}

void AudioRecorderWindow::OnDisable() {
  // Closed while a take runs (the close control is off then, but the menu can still close
  // every window): the take is dropped and the microphone released.
  if (!_isRecording) return;
  _isRecording = false;
  engine::Microphone::End(kMicrophone);
  ShowRecordingControls(false);
}

// --- the window ---

void AudioRecorderWindow::Init() {
  if (!_audioPlayer) {
    engine::AudioPlayer* player = node().GetComponent<engine::AudioPlayer>();
    if (!player) player = &node().AddComponent<engine::AudioPlayer>();
    _audioPlayer.Reset(player);
  }
  if (_waveformBarTemplate) return;
  if (engine::Templates::Get().Exists(kWaveformPartPath)) _waveformBarTemplate = kWaveformPartPath;
}

void AudioRecorderWindow::Show(CharacterType kind, TakeCallback onTake) {
  Init();
  // Drops the clip of the character shown before. Otherwise, closing before the new load is done
  // would make Hide hand that clip to the wrong item.
  if (engine::AudioPlayer* player = _audioPlayer.get()) player->SetClip(nullptr);
  _targetKind = kind;
  _onTake = std::move(onTake);
  ShowRecordingControls(false);
  ShowPlaying(false);
  UpdatePreviewProgress(0.0f, 0.0f);
  // Silences the characters on stage so that they do not sound over the take; Hide and RemoveSound
  // turn them up again.
  MuteCharacters(true);
  WindowCore::Show();
  ClearWaveform();
  ShowCharacterIcon();
  SetStatus(HasTake() ? kHintTake : kHintEmpty);
  StartRoutine(LoadAndPlayAudio([this](const std::shared_ptr<engine::SoundClip>&) {
    DrawWaveform(_audioPlayer ? _audioPlayer->clip() : nullptr);
  }));
}

// Closes the window and reports the result: a loaded clip is handed over, and null is handed over
// only when no take is stored, which tells the item it has none.
void AudioRecorderWindow::Hide() {
  WindowCore::Hide();
  ClearWaveform();
  MuteCharacters(false);
  if (!_onTake) return;
  std::shared_ptr<engine::SoundClip> loaded = _audioPlayer ? _audioPlayer->clip() : nullptr;
  // Closed before the stored take was read back: the item keeps the take it has rather than
  // losing it until the next start.
  if (!loaded && HasTake()) return;
  _onTake(std::move(loaded));
}

void AudioRecorderWindow::RemoveSound() {
  if (_isRecording) return;
  TakeStore::Remove(_targetGameMode(), _targetKind);
  // Null tells the item at once that its take is gone.
  if (_onTake) _onTake(nullptr);
  ClearWaveform();
  MuteCharacters(false);
  // The base close, so that the removed take is not handed back to the item.
  WindowCore::Hide();
}

// Changes the volume only and stops no player. Unmuting sets full volume, not a remembered one, so
// another level set on a character is lost once this window closes.
void AudioRecorderWindow::MuteCharacters(bool mute) {
  Map* map = Map::Instance();
  GameplayLocation* location = map ? map->CurrentLocation() : nullptr;
  if (!location) return;
  for (const auto& character : location->Characters()) {
    if (!character) continue;
    if (engine::AudioPlayer* audio = character->MyAudio()) audio->SetVolume(mute ? 0.0f : 1.0f);
  }
}

void AudioRecorderWindow::PlayStopClick() {
  engine::AudioPlayer* player = _audioPlayer.get();
  // Goes by the player's real state, not by which of the two buttons is visible.
  if (player && player->isPlaying()) {
    Stop();
  } else {
    Play();
  }
}

void AudioRecorderWindow::Play() {
  // Checked before the controls change, so without a take the play button stays in place.
  if (!HasTake()) {
    engine::DebugLog("Recording file not found!");
    return;
  }
  UpdatePreviewProgress(0.0f, 0.0f);
  ShowPlaying(true);
  StartRoutine(LoadAndPlayAudio([this](const std::shared_ptr<engine::SoundClip>&) {
    // Playback starts only once the clip is loaded; LoadAndPlayAudio then moves the slider and
    // calls Stop at the end.
    if (engine::AudioPlayer* player = _audioPlayer.get()) player->Play();
  }));
}

// Ends every routine of this component, not just playback: a pending load and the timed stop go
// too. The controls return to the idle state.
void AudioRecorderWindow::Stop() {
  StopAllRoutines();
  if (engine::AudioPlayer* player = _audioPlayer.get()) player->Stop();
  ShowPlaying(false);
  UpdatePreviewProgress(0.0f, 0.0f);
}

// --- progress and waveform ---

void AudioRecorderWindow::UpdatePreviewProgress(float value, float fullValue) {
  // Set without notifying, so moving the slider from code does not set off its change listeners.
  if (engine::Slider* progress = _previewProgress.get()) progress->SetValueWithoutNotify(value);
  if (engine::Label* label = _recordingTimeLabel.get()) label->SetText(FormatCountdown(fullValue));
}

std::string AudioRecorderWindow::FormatCountdown(float totalSeconds) {
  const int s = static_cast<int>(std::floor(totalSeconds));
  const int h = static_cast<int>(std::floor((totalSeconds - static_cast<float>(s)) * 100.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", s, h);
  return text;
}

// Draws at most one bar per unit of container width, each showing a single sample and not the peak
// of its stretch. For 48000 samples on a width of 200 the step is 240, and the bars take samples
// 0, 240 and so on up to 47760.
void AudioRecorderWindow::DrawWaveform(const std::shared_ptr<engine::SoundClip>& clip) {
  engine::UiRect* container = _waveformContainer.get();
  if (!clip || !container || !_waveformBarTemplate) {
    engine::DebugLog("Waveform visualization dependencies are not set up!");
    return;
  }
  // Old bars go before the width is checked, so a container without width ends up empty.
  DestroyAllChildren(&container->node());
  const int n = static_cast<int>(std::floor(container->width()));
  _waveformResolution = n;
  const std::vector<float> samples = clip->GetData();
  const auto count = static_cast<long long>(samples.size());
  if (n <= 0) return;
  // Rounded up, so the bars reach across the whole clip: 1000 samples on a width of 300 give a
  // step of 4 and 250 bars. The second loop condition keeps the index inside the samples, and an
  // empty clip draws no bars.
  const auto step = static_cast<long long>(std::ceil(static_cast<double>(count) / static_cast<double>(n)));
  for (int i = 0; i < n && static_cast<long long>(i) * step < count; ++i) {
    engine::Node* bar = engine::Templates::Get().Instantiate(*_waveformBarTemplate, &container->node());
    if (!bar) return;
    PlaceBar(*bar, i, n, samples[static_cast<size_t>(static_cast<long long>(i) * step)]);
  }
}

void AudioRecorderWindow::PlaceBar(engine::Node& bar, int index, int count, float sample) const {
  engine::UiRect* rect = bar.GetComponent<engine::UiRect>();
  if (!rect) return;
  // Evenly from the left edge (the first bar) to the right edge (the last); a lone bar stands
  // in the middle.
  const float x = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.5f;
  rect->SetAnchors(glm::vec2(x, 0.5f), glm::vec2(x, 0.5f));
  rect->SetPivot(glm::vec2(0.5f));
  // The sign is dropped, so a bar grows equally up and down from the middle line. With a scale of
  // 100, a sample of -0.5 gives a height of 50, and silence still gives 1, which keeps the line
  // visible.
  rect->SetSizeDelta(glm::vec2(1.0f, std::max(std::fabs(sample) * _waveformScale, 1.0f)));
}

void AudioRecorderWindow::ClearWaveform() {
  if (engine::UiRect* container = _waveformContainer.get()) DestroyAllChildren(&container->node());
}

void AudioRecorderWindow::DestroyAllChildren(engine::Node* parent) {
  if (!parent) return;
  // Runs from the last child to the first, so the remaining indices stay valid even if a child
  // leaves the list at once. Counting i down to 1 also keeps the unsigned index from wrapping
  // below zero.
  for (size_t i = parent->childCount(); i > 0; --i) engine::Destroy(parent->child(i - 1));
}

// --- what the player sees around a take ---

void AudioRecorderWindow::ShowRecordingControls(bool recording) {
  // Closing and recording again are blocked during a take, so it ends through the recording
  // controls or the timed stop.
  if (engine::Button* close = _closeButton.get()) close->interactable = !recording;
  if (engine::Button* record = _recordButton.get()) record->interactable = !recording;
  if (engine::Node* base = _baseButtons.get()) base->SetActive(!recording);
  if (engine::Node* group = _recordingButtons.get()) group->SetActive(recording);
  // Emptied on both changes: a new take starts from zero, and no level is left standing once
  // Update stops feeding the meter.
  if (engine::UiImage* meter = _inputLevel.get()) meter->fillAmount = 0.0f;
}

void AudioRecorderWindow::ShowPlaying(bool playing) {
  if (engine::Node* play = _playButton.get()) play->SetActive(!playing);
  if (engine::Node* stop = _stopButton.get()) stop->SetActive(playing);
}

void AudioRecorderWindow::SetStatus(const std::string& text) {
  if (engine::Label* label = _statusLabel.get()) label->SetText(text);
}

void AudioRecorderWindow::ShowCharacterIcon() {
  engine::UiImage* icon = _characterIcon.get();
  if (!icon) return;
  const auto catalogue = Configuration::Data();
  const auto* row = catalogue ? catalogue->GetCharacterInfo(_targetGameMode(), _targetKind) : nullptr;
  // Null clears the icon set for an earlier character when this one has no catalogue row.
  icon->overrideSprite = row ? row->Icon() : nullptr;
}

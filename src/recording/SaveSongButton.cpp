/*
 * Saves the song on stage as a sound file. Update keeps the button usable only while CanSave
 * holds, and Save takes a snapshot of the sounding characters, lays their clips out over the bars
 * in an offline mix and starts Render. Render spreads the mixing over game frames, then writes the
 * file and reports the outcome through ShowMessage. The _saving flag spans that whole time and
 * keeps a second song from starting.
 */
#include "recording/SaveSongButton.h"

#include <cmath>
#include <vector>

#include "analytics/GameAnalytics.h"
#include "app/PlayMode.h"
#include "app/WavEncoder.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/OfflineMix.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Files.h"
#include "platform/storage/UserFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "stage/Character.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace {

GameplayLocation* Current() {
  Map* map = Map::Instance();
  return map ? map->CurrentLocation() : nullptr;
}

// The characters that sound at a bar start, with the clip and level they sing at.
struct Voice {
  std::shared_ptr<engine::SoundClip> clip;
  float volume;
};

// Reward characters and those without a clip are left out. A muted character stays in at volume 0,
// so it adds silence yet still counts as a voice, and a stage of muted characters alone can be
// saved.
std::vector<Voice> SoundingCharacters(const GameplayLocation& location) {
  std::vector<Voice> voices;
  for (const auto& ref : location.Characters()) {
    const Character* character = ref.get();
    const engine::AudioPlayer* audio = character ? character->MyAudio() : nullptr;
    if (!audio || !audio->clip() || character->IsRewardCharacter()) continue;
    voices.push_back({audio->clip(), audio->mute() ? 0.0f : audio->volume()});
  }
  return voices;
}

}  // namespace

std::filesystem::path SaveSongButton::SongFolder() {
  if (const std::filesystem::path music = engine::UserFolders::Music(); !music.empty()) {
    const std::filesystem::path folder = music / kMusicSubfolder;
    // When the folder can't be made, control falls through to the data directory below.
    if (engine::Files::CreateDirectory(folder)) return folder;
  }
  return engine::Files::PersistentDataPath() / kFolder;
}

std::filesystem::path SaveSongButton::SongPath(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::filesystem::path folder = SongFolder();
  std::filesystem::path path = folder / (std::string(stamp) + ".wav");
  // The first song of a second has no suffix and the count starts at 2: with STAMP.wav and
  // STAMP-2.wav present, the result is STAMP-3.wav.
  for (int n = 2; engine::Files::FileExists(path); ++n)
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".wav");
  return path;
}

engine::Node* SaveSongButton::MessageNode() const {
  if (engine::Node* panel = _messagePanel.get()) return panel;
  engine::Label* message = _message.get();
  return message ? &message->node() : nullptr;
}

void SaveSongButton::Start() {
  if (engine::Node* panel = MessageNode()) panel->SetActive(false);
}

bool SaveSongButton::CanSave() const {
  const GameplayLocation* location = Current();
  return !_saving && location && !SoundingCharacters(*location).empty();
}

void SaveSongButton::Update() {
  if (engine::Button* button = _button.get()) button->interactable = CanSave();
  if (_messageLeft > 0.0f) {
    _messageLeft -= engine::Runtime::Get().time().unscaledDeltaTime();
    if (_messageLeft <= 0.0f) {
      if (engine::Node* panel = MessageNode()) panel->SetActive(false);
    }
  }
}

void SaveSongButton::Save() {
  if (!CanSave()) return;
  const std::vector<Voice> voices = SoundingCharacters(*Current());
  // Every character starts its clip at each of the four bar starts, as on the stage.
  const int64_t bar =
      std::llround(static_cast<double>(GameplayLocation::MUSIC_SQUARE_LENGTH()) * engine::OfflineMix::kSampleRate);
  // Lengths are in frames: four bars of length bar start at 0, bar, 2 * bar and 3 * bar.
  auto mix = std::make_shared<engine::OfflineMix>(bar * kBars);
  for (int k = 0; k < kBars; ++k) {
    for (const Voice& voice : voices) mix->Add(voice.clip, k * bar, voice.volume);
  }
  _saving = true;
  _savingCharacters = static_cast<int>(voices.size());
  // The path is fixed here, so the name carries the moment of the press, not the end of rendering.
  StartRoutine(Render(std::move(mix), SongPath(std::time(nullptr))));
}

engine::Routine SaveSongButton::Render(std::shared_ptr<engine::OfflineMix> mix, std::filesystem::path path) {
  // Faster than real time, yet a part per frame, so the stage keeps its pace.
  while (!mix->Render(kFramesPerStep)) co_await engine::NextFrame();
  // SongFolder makes only the Music subfolder; the fallback folder may not exist until now.
  engine::Files::CreateDirectory(path.parent_path());
  const bool written = engine::Files::WriteAllBytes(path, WavEncoder::Encode(mix->samples(), 2, 44100));
  // Cleared before the result is checked, so the button works again after a failed write too.
  _saving = false;
  if (!written) {
    engine::DebugLog("Song not saved: cannot write " + path.string());
    ShowMessage("The song could not be saved");
    co_return;
  }
  engine::DebugLog("Song saved: " + path.string());
  // The samples are interleaved stereo, two per frame, hence the division by twice the rate to get
  // seconds.
  GameAnalytics::OnSongSaved(PlayMode::Get().MenuMode(), _savingCharacters,
                             static_cast<double>(mix->samples().size()) / (2.0 * engine::OfflineMix::kSampleRate));
  engine::Files::Offer(path);  // a browser downloads it for the player
  ShowMessage("Song saved to " + engine::UserFolders::Shown(path));
}

void SaveSongButton::ShowMessage(const std::string& text) {
  engine::Label* message = _message.get();
  if (!message) return;
  message->SetText(text);
  if (engine::Node* panel = MessageNode()) panel->SetActive(true);
  // A new message restarts the full countdown that Update runs down.
  _messageLeft = kMessageSeconds;
}

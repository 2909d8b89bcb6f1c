#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Label;
class Node;
class OfflineMix;
}  // namespace engine

// The stage's save control: the characters standing now, from a bar start, for four bars
// (their takes included), rendered offline through the game's own mixer while the music goes
// on, into <date>-<time>.wav in the player's Music folder (a Loopstage folder in it), or in
// Songs/ of the data directory when the desktop names no Music folder (16-bit PCM, 44100 Hz, stereo),
// written to a temporary file and renamed, so a crash leaves no torn file. A short message on
// screen says where it went. An empty stage offers nothing to save.
class SaveSongButton : public engine::Component {
 public:
  static constexpr int kBars = 4;
  static constexpr const char* kFolder = "Songs";              // in the data directory
  static constexpr const char* kMusicSubfolder = "Loopstage";  // in the Music folder
  static constexpr int kFramesPerStep = 88200;                 // two seconds of song rendered per game frame
  static constexpr float kMessageSeconds = 4.0f;

  engine::Ref<engine::Button> _button;      // designer-set: the control itself
  engine::Ref<engine::Label> _message;      // designer-set: where the message shows
  engine::Ref<engine::Node> _messagePanel;  // designer-set: shown with the message (the label's own node if none)

  // The button's action: starts rendering the song (nothing while one renders or on an empty stage).
  void Save();
  bool Saving() const { return _saving; }
  // Where songs go: Loopstage/ in the Music folder (made when missing), else Songs/ in the data
  // directory.
  static std::filesystem::path SongFolder();
  // The file for a song saved at `when` (local time): FOLDER/YYYY-MM-DD-HHMMSS.wav, with -2, -3 …
  // added when a song of that second exists.
  static std::filesystem::path SongPath(std::time_t when);

  void Start() override;
  void Update() override;

 private:
  engine::Routine Render(std::shared_ptr<engine::OfflineMix> mix, std::filesystem::path path);
  void ShowMessage(const std::string& text);
  bool CanSave() const;
  engine::Node* MessageNode() const;

  bool _saving = false;
  int _savingCharacters = 0;  // the characters of the song being saved
  float _messageLeft = 0.0f;
};

/*
 * Keeps one in-memory copy of the settings and moves it to and from the preferences store. Every
 * getter and setter goes through Loaded(), which fills the copy on the first call of a run, so no
 * caller has to initialise anything. Setters change memory alone; the store gets the new values
 * when Save() runs. The two quality converters are inverses and must be changed together, since
 * their numbers persist between runs.
 */
#include "app/Saves.h"

#include <algorithm>
#include <memory>

#include "app/GameStatusHelper.h"
#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"

namespace {
// The settings live as long as the run (the runtime), like any state of one process run.
struct SavesState : engine::Service {
  // Belongs to the runtime while the values themselves are static, so a new runtime starts with
  // false and reads the store again.
  bool loaded = false;
};

using Quality = engine::RenderQuality::Level;

// Stored as 0, 1, 2; anything else (a hand-edited file) reads as the automatic choice.
Quality DrawingQualityFromStore(int stored) {
  switch (stored) {
    case 1:
      return Quality::Low;
    case 2:
      return Quality::High;
    default:
      return Quality::Auto;
  }
}

int DrawingQualityToStore(Quality quality) {
  switch (quality) {
    case Quality::Low:
      return 1;
    case Quality::High:
      return 2;
    case Quality::Auto:
      break;
  }
  return 0;
}
}  // namespace

Saves::Values& Saves::Loaded() {
  static Values values;
  engine::Runtime& rt = engine::Runtime::Get();
  auto* state = rt.GetService<SavesState>();
  if (!state) state = &rt.AddService(std::make_unique<SavesState>());
  if (!state->loaded) {
    // Set before the helper is created, so a setting read during its creation returns the values
    // instead of loading again.
    state->loaded = true;
    const engine::Prefs& prefs = engine::Prefs::Get();
    values.musicVolume =
        std::clamp(prefs.GetFloat(PreferenceKeys::MusicVolume, kDefaultMusicVolume), 0.0f, kMaxMusicVolume);
    values.rotationSensitive = std::clamp(prefs.GetFloat(PreferenceKeys::RotationSensitive, kDefaultRotationSensitive),
                                          0.0f, kMaxRotationSensitive);
    values.drawingQuality = DrawingQualityFromStore(prefs.GetInt(PreferenceKeys::DrawingQuality, 0));
    // The two flags treat odd numbers differently: a stored 2 reads as tutorial not shown, but as
    // sharing on.
    values.tutorialShown = prefs.GetInt(PreferenceKeys::TutorialShown, 0) == 1;
    values.shareAnalytics = prefs.GetInt(PreferenceKeys::ShareAnalytics, 1) != 0;
    GameStatusHelper::Create();
  }
  return values;
}

float Saves::MusicVolume() { return Loaded().musicVolume; }
void Saves::SetMusicVolume(float value) { Loaded().musicVolume = value; }
float Saves::RotationSensitive() { return Loaded().rotationSensitive; }
void Saves::SetRotationSensitive(float value) { Loaded().rotationSensitive = value; }
Quality Saves::DrawingQuality() { return Loaded().drawingQuality; }
void Saves::SetDrawingQuality(Quality value) { Loaded().drawingQuality = value; }
bool Saves::TutorialShown() { return Loaded().tutorialShown; }
void Saves::SetTutorialShown(bool value) { Loaded().tutorialShown = value; }
bool Saves::ShareAnalytics() { return Loaded().shareAnalytics; }
void Saves::SetShareAnalytics(bool value) { Loaded().shareAnalytics = value; }

void Saves::Save() {
  // Going through Loaded() makes a save that comes before any read load the store first, so it
  // does not overwrite it with defaults.
  const Values& v = Loaded();
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetFloat(PreferenceKeys::MusicVolume, v.musicVolume);
  prefs.SetFloat(PreferenceKeys::RotationSensitive, v.rotationSensitive);
  prefs.SetInt(PreferenceKeys::DrawingQuality, DrawingQualityToStore(v.drawingQuality));
  prefs.SetInt(PreferenceKeys::TutorialShown, v.tutorialShown ? 1 : 0);
  prefs.SetInt(PreferenceKeys::ShareAnalytics, v.shareAnalytics ? 1 : 0);
}

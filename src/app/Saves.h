#pragma once

#include "platform/render/RenderQuality.h"

// The user settings, held in memory for the run. The first use of any of them loads them all
// from the preferences store and creates the helper that writes them back when the
// application pauses, loses focus, quits or tears the helper down.
class Saves {
 public:
  static constexpr float kDefaultMusicVolume = 1.0f;
  static constexpr float kDefaultRotationSensitive = 0.5f;
  // Stored values are clamped to these ranges when read, so a hand-edited file cannot leave the
  // game silent while the slider shows 0, or spin the cube wildly.
  static constexpr float kMaxMusicVolume = 1.0f;
  static constexpr float kMaxRotationSensitive = 2.0f;

  static float MusicVolume();
  static void SetMusicVolume(float value);
  static float RotationSensitive();
  static void SetRotationSensitive(float value);
  static engine::RenderQuality::Level DrawingQuality();
  static void SetDrawingQuality(engine::RenderQuality::Level value);
  static bool TutorialShown();
  static void SetTutorialShown(bool value);
  // "Share anonymous play data"; only a stored 0 reads as off.
  static bool ShareAnalytics();
  static void SetShareAnalytics(bool value);

  // Writes the settings to the store ("TutorialShown" as 1 or 0); does not flush it.
  static void Save();

 private:
  struct Values {
    float musicVolume = kDefaultMusicVolume;
    float rotationSensitive = kDefaultRotationSensitive;
    engine::RenderQuality::Level drawingQuality = engine::RenderQuality::Level::Auto;
    bool tutorialShown = false;
    bool shareAnalytics = true;
  };
  static Values& Loaded();
};

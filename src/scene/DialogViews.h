#pragma once

namespace engine {
class Node;
}
class TutorialWindow;
class SettingsWindow;
class AudioRecorderWindow;
namespace Scripts::UI::LevelProgression {
class LevelProgressionView;
}

// The modal windows: how to play, settings, the recorder and the level map.
class DialogViews {
 public:
  static TutorialWindow& BuildTutorial(engine::Node& canvas);
  static SettingsWindow& BuildSettings(engine::Node& canvas);
  static AudioRecorderWindow& BuildRecorder(engine::Node& canvas);
  static Scripts::UI::LevelProgression::LevelProgressionView& BuildLevelMap(engine::Node& canvas);

 private:
  static void TutorialStep(engine::Node& card, int index, const char* picture, const char* text);
};

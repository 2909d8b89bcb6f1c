/*
 * Stateless builders for three dialogs, each taking the canvas and returning its window for the
 * scene to register.
 */
#pragma once

namespace engine {
class Node;
}
class TutorialWindow;
class SettingsWindow;
class AudioRecorderWindow;

// The modal windows: how to play, settings and the recorder.
class DialogViews {
 public:
  // Called after the other two: later canvas children draw on top, and Escape's button list
  // follows that order.
  static TutorialWindow& BuildTutorial(engine::Node& canvas);
  static SettingsWindow& BuildSettings(engine::Node& canvas);
  static AudioRecorderWindow& BuildRecorder(engine::Node& canvas);

 private:
  static void QualityRow(engine::Node& card, SettingsWindow& window);
  static void ShareRow(engine::Node& card, SettingsWindow& window);
  static void TutorialStep(engine::Node& card, int index, const char* picture, const char* text);
};

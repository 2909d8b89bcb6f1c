#pragma once

namespace engine {
class Node;
}
class AudioRecorderWindow;

// The recorder window's layout: the item's icon, the waveform of its take over a mid-line, the
// preview progress with its time, a status line, and two rows of controls (record, play/stop
// and remove while idle; stop, cancel and the microphone's level while a take runs).
class RecorderView {
 public:
  static AudioRecorderWindow& Build(engine::Node& canvas);
  // The waveform bar template, "Prefabs/UI/WaveformPart".
  static void RegisterTemplates();

 private:
  static void BuildWaveform(engine::Node& card, AudioRecorderWindow& window);
  static void BuildProgress(engine::Node& card, AudioRecorderWindow& window);
  static void BuildBaseButtons(engine::Node& card, AudioRecorderWindow& window);
  static void BuildRecordingButtons(engine::Node& card, AudioRecorderWindow& window);
  static void BuildInputLevel(engine::Node& group, AudioRecorderWindow& window);
  // An icon and a caption side by side, as the face of a button that shows one of two faces.
  static engine::Node* Face(engine::Node& button, const char* name, const char* icon, const char* caption);
};

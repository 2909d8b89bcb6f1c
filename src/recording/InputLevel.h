#pragma once

namespace engine {
class SoundClip;
}

// The microphone's level as a meter shows it: the peak of the last few hundredths of a second
// written into the capture clip, on a decibel scale from -48 dBFS (empty) to 0 dBFS (full),
// rising at once and falling back smoothly so that speech reads as a steady bar.
class InputLevel {
 public:
  static constexpr float kFloorDb = -48.0f;
  static constexpr float kWindowSeconds = 0.05f;
  static constexpr float kFallPerSecond = 1.5f;

  // Reads the samples just before `position` (the next frame the capture will write) and
  // returns the meter's new level, 0…1.
  float Update(const engine::SoundClip& clip, int position, float deltaSeconds);
  void Reset() { level_ = 0.0f; }
  float level() const { return level_; }

  // 0…1 for a peak amplitude: 0 at the floor and below, 1 at full scale.
  static float FromPeak(float peak);

 private:
  float level_ = 0.0f;
};

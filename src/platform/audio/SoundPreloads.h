#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/AudioRequest.h"

namespace engine {

class AudioLoadQueue;
class SoundClip;

// Sound resources decoded ahead of their first use, on the audio load worker: a caller starts
// one ("Sounds/Menu/MenuLoop") and loads it through the resources once it is ready, and the
// resources' sound loader takes the decoded clip instead of decoding on the game thread. A
// lockstep run waits for the decoding when asked whether it is ready, so it is the same every
// time; a real-time run is told "not yet" and never waits.
class SoundPreloads {
 public:
  SoundPreloads(AudioLoadQueue& loads, bool lockstep) : loads_(loads), lockstep_(lockstep) {}

  // Starts decoding the resource in the background, once per resource path; a missing one is
  // left for the load to report.
  void Start(const std::string& resourcePath);
  // Whether loading the resource now costs no decoding (true too when none was started).
  bool Ready(const std::string& resourcePath);
  // For the resources' loader: the clip decoded ahead from this file, waiting for it if it is
  // still being decoded; null when none was started or it failed (the loader then decodes
  // itself and says why).
  std::shared_ptr<SoundClip> Take(const std::filesystem::path& file);

 private:
  AudioLoadQueue& loads_;
  const bool lockstep_;
  std::set<std::string> started_;
  std::map<std::string, std::filesystem::path> files_;                       // resource path → file
  std::map<std::filesystem::path, std::shared_ptr<AudioRequest>> decoding_;  // until taken
};

}  // namespace engine

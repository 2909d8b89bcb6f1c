#pragma once

#include <string>

namespace engine {

// How the audio system is set up for a run (made from the command line by the backend).
struct AudioSettings {
  enum class Output {
    None,    // silent: players keep their state and positions, nothing is mixed
    Device,  // SDL's default playback device, mixed in its callback
    File,    // the master mix written to a WAV file, in lockstep with game time
  };
  enum class Input {
    None,    // no microphone
    Device,  // SDL capture devices
    File,    // the microphone reads a sound file, in lockstep with game time
  };
  Output output = Output::None;
  std::string outputFile;
  // File output also played on the playback device, block by block as the game renders it (the
  // page's capture of its mix: the file stays exact to the sample at any frame rate, and the
  // player still hears the game, with gaps when frames fall behind real time).
  bool fileHeard = false;
  Input input = Input::None;
  std::string inputFile;
  int bufferFrames = 512;
  int fixedFps = 0;  // frames per second of a fixed-step run (exact per-frame sample counts)
  // How long after its sample on the game's timeline a scheduled sound is heard (50 ms): a bar
  // start noticed up to this late in its frame still sounds on its exact sample.
  int scheduleDelayFrames = 2205;
};

}  // namespace engine

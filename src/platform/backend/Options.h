#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace engine {

// The command line of the game.
struct Options {
  std::string launchCommand = "loopstage";  // how the game was started (not an option: see App::Main)
  std::string dataDir;                      // --data-dir DIR (default: SDL's per-user path)
  bool headless = false;                    // --headless
  int fixedFps = 0;                         // --fixed-fps N (0: real time; 60 when headless)
  std::optional<uint32_t> unevenClock;      // --uneven-clock SEED (headless): frames of 8 to 50 ms
  int frames = -1;                          // --frames N (-1: until the player quits)
  std::string logFile;                      // --log FILE
  int windowWidth = 1280;                   // --window WxH
  int windowHeight = 720;
  bool fullscreen = false;                      // --fullscreen
  bool unpaced = false;                         // --unpaced: no vsync and no pacing sleep (measuring)
  std::string screenshot;                       // --screenshot PATH
  std::string audioOut;                         // --audio-out FILE.wav (headless)
  std::string micIn;                            // --mic-in FILE.wav (headless)
  int audioBuffer = 512;                        // --audio-buffer FRAMES
  std::optional<RenderQuality::Level> quality;  // --quality auto|low|high (none: the saved setting)
  std::string script;                           // --script FILE
  std::string scene;                            // --scene NAME (main, showcase)
  std::vector<std::string> resourceDirs;        // --resources DIR (searched before the built-in ones)
  bool verbose = false;                         // --verbose: echo the debug log to stderr
  bool noUiSounds = false;                      // --no-ui-sounds: the band only, no interface sounds or menu music
  bool help = false;                            // --help
  bool version = false;                         // --version
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace engine

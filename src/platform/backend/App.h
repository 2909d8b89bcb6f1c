#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/Options.h"

namespace engine {

class Runtime;

// Start-up and the frame loop of the game binary.
struct AppDescription {
  using Hook = std::function<void(Runtime&, const Options&)>;
  Hook beforeSceneLoad;  // runs once before the first scene is built
  // Pictures (resource paths) of the first screen, decoded on worker threads while the window
  // opens when anything is drawn (PrefetchPictures).
  std::vector<std::string> firstPictures;
  std::map<std::string, Hook> scenes;  // scene builders by --scene name; "main" is the default
};

class App {
 public:
  // Parses the command line, runs the game and returns the process exit status.
  static int Main(int argc, char** argv, const AppDescription& description);
  // Runs with options already parsed (for tests).
  static int Run(const Options& options, const AppDescription& description);
};

}  // namespace engine

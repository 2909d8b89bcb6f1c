#include "platform/backend/App.h"

#include <SDL.h>
#include <loopstage/BuildConfig.h>

#include <chrono>
#include <cmath>
#include <csignal>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/HeadlessBackend.h"
#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/PageLoop.h"
#endif
#include "platform/backend/PlatformServices.h"
#include "platform/backend/QuitSignals.h"
#include "platform/backend/ScriptRunner.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"

namespace engine {

namespace {

// The folder given on the command line, else the per-user one (the folder of earlier versions
// moved into it once).
std::filesystem::path DataDirectory(const Options& options, Log& log) {
  if (!options.dataDir.empty()) return options.dataDir;
#if defined(__EMSCRIPTEN__)
  (void)log;
  return "/data";  // the page mounts the browser's storage there before the game starts
#else
  const std::filesystem::path folder = DataFolder::Default();
  if (folder.empty()) return std::filesystem::current_path() / "loopstage-data";
  for (const std::string& line : DataFolder::MoveOver(DataFolder::Old(), folder)) log.Write(line);
  return folder;
#endif
}

// How the player started the game, for hints that repeat the command: the launcher script when
// one says so (scripts/play sets LOOPSTAGE_LAUNCHER), else the program as typed, which works from
// where it was typed (a path) or through PATH (a bare name). Quoted for the shell when needed.
std::string LaunchCommand(const char* program) {
  const char* launcher = std::getenv("LOOPSTAGE_LAUNCHER");
  std::string command = launcher && *launcher ? launcher : program;
  if (command.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+=") ==
      std::string::npos)
    return command;
  std::string quoted = "'";
  for (char c : command) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The folder of the running binary, or empty when the platform cannot tell.
std::filesystem::path BinaryFolder() {
  std::filesystem::path folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  return folder;
}

// A binary in its build tree reads the hand-written resources of the source tree first, then the
// generated ones; an installed binary reads only what was installed beside it (P/bin/loopstage
// finds P/share/loopstage/resources wherever P was moved), then the configured prefix.
std::vector<std::filesystem::path> ResourceFolders(const Options& options) {
  std::vector<std::filesystem::path> dirs(options.resourceDirs.begin(), options.resourceDirs.end());
  const std::filesystem::path binary = BinaryFolder();
  std::error_code ec;
  if (binary.empty() || std::filesystem::equivalent(binary, loopstage::build::kBinaryDir, ec)) {
    dirs.emplace_back(loopstage::build::kSourceResources);
    dirs.emplace_back(loopstage::build::kBuildResources);
  }
  if (!binary.empty()) dirs.push_back((binary / ".." / "share" / "loopstage" / "resources").lexically_normal());
  dirs.emplace_back(loopstage::build::kInstalledResources);
  return dirs;
}

// Reads and checks the whole script before the first frame, so a bad line costs no run.
bool InstallScript(Runtime& rt, const Options& options) {
  const auto text = Files::ReadAllText(options.script);
  if (!text) {
    std::fprintf(stderr, "loopstage: cannot read the script '%s'\n", options.script.c_str());
    return false;
  }
  ScriptParse parsed = ParseScript(*text);
  if (parsed.errorLine != 0) {
    std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), parsed.errorLine, parsed.error.c_str());
    return false;
  }
  rt.AddService(std::make_unique<ScriptRunner>(rt, std::move(parsed.commands), options.script, options.headless));
  return true;
}

// Large buffers (decoded pictures, their mipmap levels, audio) get pages of their own that go
// back to the system when freed. glibc would otherwise raise that threshold after the first large
// free and keep later buffers in its heaps (one per decoding thread), resident after use.
void KeepLargeBuffersApart() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// One line for the temporaries that interrupted saves (songs, takes, settings) left behind.
void ReportSweep(Runtime& rt, const Files::Sweep& sweep) {
  if (sweep.removed.empty()) return;
  std::string names;
  for (size_t i = 0; i < sweep.removed.size() && i < 5; ++i) names += (i ? ", " : "") + sweep.removed[i].string();
  if (sweep.removed.size() > 5) names += ", ...";
  char size[32];
  std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(sweep.bytes) / 1e6);
  rt.log().Write("Removed " + std::to_string(sweep.removed.size()) + " stale temporary file" +
                 (sweep.removed.size() == 1 ? "" : "s") + " (" + size + ") left by interrupted saves: " + names);
}

}  // namespace

int App::Main(int argc, char** argv, const AppDescription& description) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseOptions(args);
  if (parsed.options) parsed.options->launchCommand = LaunchCommand(argc > 0 ? argv[0] : "loopstage");
  if (!parsed.options) {
    std::fprintf(stderr, "loopstage: %s\nTry 'loopstage --help' for the list of options.\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::printf("loopstage %s\n", loopstage::build::kVersion);
    return 0;
  }
  return Run(*parsed.options, description);
}

int App::Run(const Options& options, const AppDescription& description) {
  const auto started = std::chrono::steady_clock::now();
  KeepLargeBuffersApart();
  auto owned = std::make_unique<Runtime>();
  Runtime& rt = *owned;
  if (!options.logFile.empty() && !rt.log().OpenFile(options.logFile)) {
    std::fprintf(stderr, "loopstage: cannot write the log file '%s'\n", options.logFile.c_str());
    return 2;
  }
  rt.log().SetEcho(options.verbose);
  // Our own handlers in every backend; SDL's would only turn the signal into an SDL_QUIT event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QuitSignals::Install();
  rt.screen().SetSize(options.windowWidth, options.windowHeight);

  const std::filesystem::path dataDir = DataDirectory(options, rt.log());
  if (!Files::CreateDirectory(dataDir)) {
    std::fprintf(stderr, "loopstage: cannot create the data directory '%s'\n", dataDir.c_str());
    return 1;
  }
  Files::SetPersistentDataPath(dataDir);
  ReportSweep(rt, Files::RemoveStaleTemporaries(dataDir));
  Resources::Get().SetSearchPaths(ResourceFolders(options));
  Prefs& prefs = rt.AddService(std::make_unique<Prefs>(dataDir));
  // A signal that the busy frame loop cannot take in time still gets the settings written.
  QuitSignals::SetLastWords([&prefs] { prefs.WriteNow(); });
  struct StandDown {
    ~StandDown() { QuitSignals::Finished(); }
  } standDown;

  // The first screen's large pictures decode on worker threads while the window opens.
  if (!options.headless || !options.screenshot.empty()) PrefetchPictures(description.firstPictures);
  const auto servicesStart = std::chrono::steady_clock::now();
  std::unique_ptr<Backend> backend = InstallPlatformServices(rt, options);
  const auto servicesEnd = std::chrono::steady_clock::now();
  if (!backend) backend = std::make_unique<HeadlessBackend>();
  if (!options.script.empty() && !InstallScript(rt, options)) return 2;

  if (description.beforeSceneLoad) description.beforeSceneLoad(rt, options);
  const std::string sceneName = options.scene.empty() ? "main" : options.scene;
  if (auto it = description.scenes.find(sceneName); it != description.scenes.end()) {
    CreationBatch batch(rt.scene());
    it->second(rt, options);
  }
  DropPrefetchedPictures();
  auto ms = [](auto from, auto to) {
    return std::to_string(std::chrono::round<std::chrono::milliseconds>(to - from).count());
  };
  const auto sceneEnd = std::chrono::steady_clock::now();
  rt.log().Write("Start-up: " + ms(started, servicesStart) + " ms before the services, " +
                 ms(servicesStart, servicesEnd) + " ms for the window, GL and sound, " + ms(servicesEnd, sceneEnd) +
                 " ms for the scene");

#if defined(__EMSCRIPTEN__)
  // The browser owns the loop: the run goes on after this returns, so what it uses lives on.
  PageLoop::Start(std::move(owned), std::move(backend), options);
  return 0;
#else
  FrameLoop loop(rt, *backend, options);
  while (loop.Step()) {
  }
  loop.Finish();
  rt.Quit();
  return rt.exitCode();
#endif
}

}  // namespace engine

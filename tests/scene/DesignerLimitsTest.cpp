// Designer files past the bounds of the data, or with numbers out of the range of the field they
// feed, each read the way the game reads it. Every case runs in a child process under an
// address-space limit and a deadline: it must end with its message, in time and within the
// memory, and never with an abort, a crash or undefined behaviour. The files are made here.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Configuration.h"
#include "content/DataError.h"
#include "content/FigureBuilder.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"
#include "content/PuzzleCubeLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderLoaders.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "sorting/BoardLayout.h"
#include "stage/StageLayout.h"
#include "support/HeadlessFixture.h"

namespace {

using json = nlohmann::json;

// What a child may use beyond what it holds when the case starts, and how long it may take.
constexpr rlim_t kMemoryBudget = 1024ull << 20;
// Counted for each case on its own, from the moment the parent starts to collect the child's
// answer.
constexpr int kDeadlineSeconds = 60;

// Reads from the source tree, not from the test's own resource folder, so it still finds the real
// file after a case has replaced its copy. A missing file makes the parse throw.
json Shipped(const std::string& path) {
  std::ifstream in(std::string(LOOPSTAGE_SOURCE_DIR) + "/resources/" + path);
  return json::parse(in);
}

// Changes one field of a shipped file and leaves the rest as it is, so that the reader gets as far
// as that field. The pointer is a JSON pointer such as /container/capacity; a path that does not
// exist in an object is added rather than refused, so a misspelt one would test nothing.
std::string WithValue(const std::string& shipped, const std::string& pointer, const json& value) {
  json doc = Shipped(shipped);
  doc[json::json_pointer(pointer)] = value;
  return doc.dump();
}

// `n` copies of `item`, comma-separated, inside `open` and `close`.
std::string Many(const std::string& open, const std::string& item, std::size_t n, const std::string& close) {
  std::string text = open;
  // One byte more per item leaves room for its comma, so the long texts are built in a single
  // allocation.
  text.reserve(open.size() + n * (item.size() + 1) + close.size());
  for (std::size_t i = 0; i < n; ++i) text += (i ? "," : "") + item;
  return text + close;
}

// A figure whose part list (or one part's children) holds `n` groups.
std::string FigureWithParts(std::size_t n, bool asChildren) {
  // With its comma a part takes 29 bytes. 200,000 of them make 5.8 MB and meet the file size
  // limit, while 2,000 make 58 KB and get through to the limit on parts.
  const std::string part = R"({"name":"p","shape":"group"})";
  const std::string list = Many("[", part, n, "]");
  // The root counts as a part too: with children[0] to children[254] the figure has its 256, so
  // children[255] is the first one refused. In the flat list that is parts[256].
  if (asChildren)
    return R"({"kind":"Orange","side":"Cute","parts":[{"name":"root","shape":"group","children":)" + list + "}]}";
  return R"({"kind":"Orange","side":"Cute","parts":)" + list + "}";
}

// One bad file and the way it is met. The parent calls write before the fork; only the child calls
// read, under the limits.
struct Case {
  const char* what;
  const char* file;  // below the resource folder
  std::function<void(const std::filesystem::path&)> write;
  std::function<void(engine::Runtime&)> read;  // as the game reads it
  std::string message;                         // a log line holds it when the case ends
};

// Holds the recipe and not the text: make runs when the case is written, so the table does not
// keep every large document in memory at once.
std::function<void(const std::filesystem::path&)> Text(std::function<std::string()> make) {
  return [make](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << make(); };
}

// A file of `bytes` bytes that costs no disk: a hole after an opening brace.
std::function<void(const std::filesystem::path&)> Huge(uintmax_t bytes) {
  return [bytes](const std::filesystem::path& file) {
    // The temporary stream closes at the end of this statement, so the brace is on disk before the
    // file is stretched.
    std::ofstream(file) << "{";
    std::filesystem::resize_file(file, bytes);
  };
}

void BuildFigure(engine::Runtime& rt) {
  FigureBuilder::Build("Characters/Cute/Orange", *rt.scene().CreateNode("Figure"));
}

void LoadCatalogue(engine::Runtime&) {
  // Asks many times, as a game that keeps needing the catalogue would: if each call handled the
  // bad file afresh, its cost would count 300 times against the deadline.
  for (int i = 0; i < 300; ++i) Configuration::Data();
}

void LoadBoard(engine::Runtime&) { Scripts::Game::Sorting::BoardLayout::Load(); }
void LoadStage(engine::Runtime&) { StageLayout::Load(GameModeType::Cute); }

// The content readers throw; the game logs what they say and goes on with its fallback.
template <class Reader>
std::function<void(engine::Runtime&)> Content(const char* file) {
  // Captures the bare pointer, so the name must outlive the returned function; the cases pass
  // string literals.
  return [file](engine::Runtime&) {
    const auto path = engine::Resources::Get().Resolve(file, {""});
    try {
      Reader::Load(*path);
    } catch (const content::DataError& e) {
      // Puts the reader's message in the log, where RunBounded looks for it. Only DataError is
      // caught, so another kind of exception does not pass for a proper refusal.
      engine::DebugLog(e.what());
    }
  };
}

void LoadSprite(engine::Runtime&) {
  // The loaders have to be registered before the first sprite is asked for.
  engine::RegisterRenderLoaders();
  engine::Resources::Get().Load<engine::Sprite>("Plate");
}

// Writes a valid 16 x 8 picture beside the sidecar, so that only the border can be at fault. The
// picture sets the ranges: border[0] may go to 16 and border[1] to 8, and 10 + 10 across is wider
// than 16.
std::function<void(const std::filesystem::path&)> SpriteWithBorder(const json& border) {
  return [border](const std::filesystem::path& sidecar) {
    engine::Image image;
    image.width = 16;
    image.height = 8;
    image.rgba.assign(16 * 8 * 4, 200);
    engine::ImageFile::SavePng(sidecar.parent_path() / "Plate.png", image);
    std::ofstream(sidecar) << json{{"border", border}}.dump();
  };
}

// Each message names the limit that should stop the file first, so the sizes are chosen to pass
// the earlier checks: bytes in the file, then nesting or elements in a list, then the values. The
// writers capture the local paths by value because they run after this function has returned.
std::vector<Case> Cases() {
  using Scripts::Game::Sorting::BoardLayout;
  const std::string board = "Sorting/Board.json";
  const std::string stage = "Stages/Cute.json";
  const std::string capacity = "container.capacity: expected a whole number from 1 to 4";
  return {
      {"a figure of 200,000 parts", "Characters/Cute/Orange.json", Text([] { return FigureWithParts(200000, false); }),
       BuildFigure, "Orange.json: (whole file): expected at most 1048576 bytes, got"},
      {"a part with 200,000 children", "Characters/Cute/Orange.json",
       Text([] { return FigureWithParts(200000, true); }), BuildFigure, "expected at most 1048576 bytes"},
      {"a figure of 5,000 parts in a small file", "Characters/Cute/Orange.json",
       Text([] { return R"({"kind":"Orange","side":"Cute","parts":)" + Many("[", "{}", 5000, "]") + "}"; }),
       BuildFigure, "Orange.json: parts: expected at most 4096 elements, got more"},
      {"a figure of 2,000 parts", "Characters/Cute/Orange.json", Text([] { return FigureWithParts(2000, false); }),
       BuildFigure, "Orange.json: parts[256]: expected at most 256 parts in the figure, got more"},
      {"a figure of 2,000 nested children", "Characters/Cute/Orange.json",
       Text([] { return FigureWithParts(2000, true); }), BuildFigure,
       "parts[0].children[255]: expected at most 256 parts in the figure, got more"},
      {"an animation with 100,000 keys", "Characters/Cute/Orange.json", Text([] {
         json doc = Shipped("Characters/Cute/Orange.json");
         std::string text = doc.dump();
         // A key and its comma take 10 bytes, so the list is 1,000,001 bytes long, just under the
         // 1,048,576 allowed. The element limit is reached only while the rest of the figure fits
         // in the remaining 48 KB.
         const std::string keys = Many("[", "[0,0,0,0]", 100000, "]");
         // Drops the document's closing brace, appends the animation as one more field and closes
         // the document again at the end.
         return text.substr(0, text.size() - 1) +
                R"(,"animation":{"states":[{"name":"Play","tracks":[{"node":"p","property":"position","keys":)" + keys +
                "}]}]}}";
       }),
       BuildFigure, "expected at most 4096 elements, got more"},
      {"a catalogue of 100 MB", "Configuration.json", Huge(100u << 20), LoadCatalogue,
       "Configuration.json: (whole file): expected at most 1048576 bytes, got 104857600"},
      {"a catalogue of 10 MB", "Configuration.json", Huge(10u << 20), LoadCatalogue,
       "expected at most 1048576 bytes, got 10485760"},
      {"a catalogue with a raw library error", "Configuration.json",
       Text([] { return R"({"_characters": [{"Name": "x"}], "_cellDefaultColor": [1, 1, 1, 1]})"; }), LoadCatalogue,
       "Configuration.json: _characters[0].Type: expected a kind's member name (Orange, Record3, ...), got null"},
      {"a board capacity of 1e308", "Sorting/Board.json",
       Text([=] { return WithValue(board, "/container/capacity", 1e308); }), LoadBoard,
       "Board.json: container.capacity: expected a whole number, got 1e+308"},
      {"a board capacity of 2^64", "Sorting/Board.json", Text([=] {
         // 2^64 is one more than the largest 64-bit integer, so it cannot be set as an integer
         // value. A marker number goes in first and its five digits are then replaced in the text.
         std::string text = WithValue(board, "/container/capacity", 12345);
         return text.replace(text.find("12345"), 5, "18446744073709551616");
       }),
       LoadBoard, "container.capacity: expected a whole number, got 1.8446744073709552e+19"},
      {"a board capacity of 0", "Sorting/Board.json", Text([=] { return WithValue(board, "/container/capacity", 0); }),
       LoadBoard, capacity + ", got 0"},
      {"a board capacity of -3", "Sorting/Board.json",
       Text([=] { return WithValue(board, "/container/capacity", -3); }), LoadBoard, capacity + ", got -3"},
      {"a board capacity past its slots", "Sorting/Board.json",
       Text([=] { return WithValue(board, "/container/capacity", 5); }), LoadBoard, capacity + ", got 5"},
      {"a board with 10,000 hand points", "Sorting/Board.json", Text([=] {
         // The marker is dumped with its quotes, six characters in all, and the list takes the
         // place of all six. At 8 bytes a point the list is about 80 KB, well within the file size
         // limit.
         std::string text = WithValue(board, "/hand/points", "HERE");
         return text.replace(text.find("\"HERE\""), 6, Many("[", "[0,0,0]", 10000, "]"));
       }),
       LoadBoard, "Board.json: hand.points: expected at most 4096 elements, got more"},
      {"a stage of 0 cells", "Stages/Cute.json", Text([=] { return WithValue(stage, "/cells", 0); }), LoadStage,
       "Cute.json: cells: expected a whole number from 1 to 32, got 0"},
      {"a stage of 1e308 cells", "Stages/Cute.json", Text([=] { return WithValue(stage, "/cells", 1e308); }), LoadStage,
       "Cute.json: cells: expected a whole number, got 1e+308"},
      {"a stage of 100,000 props", "Stages/Cute.json", Text([=] {
         std::string text = WithValue(stage, "/props", "HERE");
         return text.replace(text.find("\"HERE\""), 6, Many("[", "{}", 100000, "]"));
       }),
       LoadStage, "Cute.json: props: expected at most 4096 elements, got more"},
      {"an empty level list", "LevelsConfig.json", Text([] { return std::string(R"({"levelData": []})"); }),
       Content<content::LevelList>("LevelsConfig.json"),
       "LevelsConfig.json: levelData: expected at least one level, got an empty list"},
      {"a level list of 50 MB", "LevelsConfig.json", Huge(50u << 20), Content<content::LevelList>("LevelsConfig.json"),
       "LevelsConfig.json: (whole file): expected at most 1048576 bytes, got 52428800"},
      {"a layout point that is text", "SortingLayouts.json",
       Text([] { return std::string(R"({"containerPointsData": [{"ContainerPoints": [[0, "x", 0]]}]})"); }),
       Content<content::LayoutList>("SortingLayouts.json"),
       "SortingLayouts.json: containerPointsData[0].ContainerPoints[0][1]: expected a number, got a string"},
      {"a layout point past a float", "SortingLayouts.json",
       Text([] { return std::string(R"({"containerPointsData": [{"ContainerPoints": [[1e300, 0, 0]]}]})"); }),
       Content<content::LayoutList>("SortingLayouts.json"), "ContainerPoints[0][0]: expected a number from -10000"},
      {"a cube without its root", "PuzzleCube/PuzzleCube_0.json", Text([] { return std::string(R"({"Blocks": []})"); }),
       Content<content::PuzzleCubeLayout>("PuzzleCube/PuzzleCube_0.json"),
       "PuzzleCube_0.json: CharacterRoot: expected an object, got null"},
      {"a cube of 100,000 blocks", "PuzzleCube/PuzzleCube_0.json", Text([] {
         // A block and its comma take 38 bytes, so the file is about 3.8 MB and is refused by size
         // before its blocks are counted.
         return R"({"CharacterRoot": {"Position": [0, 0, 0]}, "Blocks": )" +
                Many("[", R"({"Position":[0,0,0],"Direction":"Up"})", 100000, "]") + "}";
       }),
       Content<content::PuzzleCubeLayout>("PuzzleCube/PuzzleCube_0.json"), "expected at most 1048576 bytes"},
      {"a document nested 1,000,000 deep", "Stages/Cute.json",
       Text([] { return std::string(1000000, '[') + std::string(1000000, ']'); }), LoadStage,
       "expected at most 1048576 bytes"},
      {"a document nested 100,000 deep", "Stages/Cute.json",
       Text([] { return std::string(100000, '[') + std::string(100000, ']'); }), LoadStage,
       "Cute.json: (whole file): expected at most 64 levels of nesting, got more"},
      {"sprite borders of 1e308", "Plate.sprite.json", SpriteWithBorder({1e308, 0, 0, 0}), LoadSprite,
       "Plate.sprite.json: border[0]: expected a number from 0 to 16, got 1e+308"},
      {"sprite borders of -100000", "Plate.sprite.json", SpriteWithBorder({0, -100000, 0, 0}), LoadSprite,
       "Plate.sprite.json: border[1]: expected a number from 0 to 8, got -100000"},
      {"sprite borders wider than the picture", "Plate.sprite.json", SpriteWithBorder({10, 0, 10, 0}), LoadSprite,
       "Plate.sprite.json: border: expected borders within the 16 x 8 picture"},
      {"a sprite sidecar of 1 MB", "Plate.sprite.json",
       [](const std::filesystem::path& sidecar) {
         // Writes the picture and a sidecar with valid borders first, then stretches the sidecar,
         // which leaves its size as the only thing wrong.
         SpriteWithBorder({0, 0, 0, 0})(sidecar);
         std::filesystem::resize_file(sidecar, 1u << 20);
       },
       LoadSprite, "Plate.sprite.json: (whole file): expected at most 4096 bytes, got 1048576"},
  };
}

// Runs each case as a parent and child pair: the parent writes the file and forks, the child reads
// it under the limits and sends its verdict through a pipe, and the parent waits, kills on timeout
// and turns the way the child ended into text.
class DesignerLimits : public testkit::HeadlessFixture {
 protected:
  // Runs the case in a child process; its result: empty when the message was logged, else why not.
  std::string RunBounded(const Case& c) {
    const auto folder = dataDir() / "resources";
    // Clears what the last case left, such as a picture or another bad file, so that each case
    // sees only its own.
    std::filesystem::remove_all(folder);
    const auto file = folder / c.file;
    std::filesystem::create_directories(file.parent_path());
    c.write(file);
    int pipeEnds[2];
    // Close-on-exec: nothing the child starts (a sanitizer's symbolizer) keeps the pipe open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "no pipe";
    // The child works on a copy of the runtime, so its log lines, search paths and cached failures
    // do not reach the parent or the next case.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeEnds[0]);
      // Comes after the fork, so the parent stays unlimited, and before the read, so the whole
      // load is covered.
      LimitAddressSpace();
      engine::Resources::Get().SetSearchPaths({folder});
      c.read(rt());
      const std::string result = Logged(c.message) ? "" : "not logged; the log ends with: " + LastLines();
      // The child leaves through _exit straight after this, which skips the fixture's teardown and
      // the test runner's exit work in the copy.
      [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], result.data(), result.size());
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its own write end by now. Otherwise the final reads in Collect would
    // wait for ever for the end of the pipe.
    std::string result = Collect(pipeEnds[0], pid);
    ::close(pipeEnds[0]);
    return result;
  }

 private:
  // The child may map at most kMemoryBudget more than it holds now (a sanitizer's shadow
  // memory is already mapped, and counts).
  static void LimitAddressSpace() {
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t held = 0;
    while (std::getline(status, line)) {
      // The value follows the seven characters of the label and is in kB: 20480 kB becomes
      // 20,971,520 bytes. stoull skips the blanks before the number and stops at the unit.
      if (line.rfind("VmSize:", 0) == 0) held = std::stoull(line.substr(7)) * 1024;
    }
    const rlimit limit{held + kMemoryBudget, held + kMemoryBudget};
    ::setrlimit(RLIMIT_AS, &limit);
  }

  std::string LastLines() const {
    std::ostringstream out;
    const auto& lines = runtime_->log().lines();
    // Starts three lines from the end, or at 0 for a shorter log, where the unsigned subtraction
    // would wrap round.
    for (size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i) out << lines[i] << " | ";
    return out.str();
  }

  // Reads what the child says until it ends, or kills it at the deadline.
  static std::string Collect(int fd, pid_t pid) {
    std::string result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
    int status = 0;
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // Waits at most 50 ms, so the loop neither spins nor misses the deadline by much, and reads
      // only when poll reports something, so the read does not block. Reading as it goes also
      // keeps a child with a long answer from stalling on a full pipe.
      if (::poll(&p, 1, 50) > 0) {
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) result.append(buffer, static_cast<size_t>(n));
      }
      // WNOHANG returns 0 while the child still runs. Once it has ended, this call also reaps it
      // and fills in the status used below.
      if (::waitpid(pid, &status, WNOHANG) == pid) break;
      if (std::chrono::steady_clock::now() > deadline) {
        // Taken before the kill, since the process's entry in /proc is gone once it has been
        // reaped.
        const std::string state = ProcessState(pid);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return "still running after " + std::to_string(kDeadlineSeconds) + " s (" + state + ") " + result;
      }
    }
    char buffer[4096];
    // The child may have written its last words between the poll and its end, so the pipe is
    // drained once more.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    // The way the child ended is judged before its text: a crash sends no text, and an empty
    // result would count as a pass.
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status)) + " " + result;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "exited with status " + std::to_string(WEXITSTATUS(status)) + " " + result;
    return result;
  }

  // What a stuck child is doing, for the failure message.
  static std::string ProcessState(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line, state;
    while (std::getline(status, line)) {
      // The state tells a busy child from a sleeping one, and the two sizes show whether memory
      // was still growing towards the limit.
      if (line.rfind("State:", 0) == 0 || line.rfind("VmSize:", 0) == 0 || line.rfind("VmRSS:", 0) == 0)
        state += line + "; ";
    }
    return state;
  }
};

TEST_F(DesignerLimits, OversizedAndOutOfRangeFilesEndWithTheirMessageInBoundedTimeAndMemory) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    // An EXPECT and not an ASSERT, so one failing case does not hide the ones after it.
    EXPECT_EQ(RunBounded(c), "") << c.message;
  }
}

// A catalogue that cannot be read is read once a session however often the game asks for it,
// and read again once it has been mended.
TEST_F(DesignerLimits, AFailedLoadIsRememberedUntilTheFileChanges) {
  const auto folder = dataDir() / "resources";
  std::filesystem::create_directories(folder);
  engine::Resources::Get().SetSearchPaths({folder});
  // Valid JSON of the wrong shape: it parses, and fails only when the rows are read. This test
  // runs in its own process, without a child, because the remembered failure has to last from call
  // to call.
  std::ofstream(folder / "Configuration.json") << R"({"_characters": 5})";
  for (int i = 0; i < 300; ++i) EXPECT_EQ(Configuration::Data(), nullptr);
  size_t reports = 0;
  for (const auto& line : rt().log().lines())
    reports += line.find("_characters: expected a list of rows") != std::string::npos;
  // 300 requests leave one report: the failure is logged by the first and remembered for the other
  // 299.
  EXPECT_EQ(reports, 1u);
  // The same path now holds the shipped catalogue. The next call has to notice the change by
  // itself, since nothing here resets the remembered failure.
  std::ofstream(folder / "Configuration.json") << Shipped("Configuration.json").dump();
  EXPECT_NE(Configuration::Data(), nullptr);
}

}  // namespace

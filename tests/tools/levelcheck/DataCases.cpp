// The readers of the level list, the container layouts and the cubes on files a hostile designer
// might write: each is refused with a DataError that names the file and the problem, never with
// another exception or undefined behaviour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/DataError.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"
#include "content/PuzzleCubeLayout.h"

namespace {

// Each row pairs a JSON text with the loader that must refuse it and a fragment of the message it
// must give. The test writes the texts one after another to the same file, hands its path to the
// row's loader and searches the caught error for the path and the fragment. A failed check does
// not end the loop, so the later rows still run.
struct Case {
  const char* what;
  std::string text;
  std::function<void(const std::filesystem::path&)> read;
  const char* reason;
};

TEST(DataCases, MalformedFilesAreDataErrorsNamingTheFile) {
  // The process id keeps test processes that run at the same time from overwriting each other's
  // data.json.
  const auto dir = std::filesystem::temp_directory_path() / ("levelcheck-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto levels = [](const std::filesystem::path& f) { content::LevelList::Load(f); };
  auto layouts = [](const std::filesystem::path& f) { content::LayoutList::Load(f); };
  auto cube = [](const std::filesystem::path& f) { content::PuzzleCubeLayout::Load(f); };
  const std::string block = R"("CharacterRoot": {"Position": [0, 0, 0]}, "Blocks": [])";
  const Case cases[] = {
      {"number past a double", R"({"levelData": [{"HasReward": 1e400}]})", levels,
       "levelData[0].HasReward: expected a number within a double's range"},
      {"nested too deep", std::string(200, '[') + std::string(200, ']'), levels,
       "expected at most 64 levels of nesting"},
      {"count not whole", R"({"containerPointsData": [{"ContainersCount": 1e10, "ContainerPoints": []}]})", layouts,
       "ContainersCount: expected a whole number from 1 to 64, got 10000000000.0"},
      {"count huge", R"({"containerPointsData": [{"ContainersCount": 99999999999, "ContainerPoints": []}]})", layouts,
       "ContainersCount: expected a whole number from 1 to 64"},
      {"block layer huge", "{\"BlockLayer\": 1e10, " + block + "}", cube,
       "BlockLayer: expected a whole number from 0 to 31"},
      {"block layer negative", "{\"BlockLayer\": -1, " + block + "}", cube,
       "BlockLayer: expected a whole number from 0 to 31, got -1"},
      {"too many blocks",
       R"({"CharacterRoot": {"Position": [0, 0, 0]}, "Blocks": [)" +
           [] {
             std::string list;
             // One block more than the 1000 allowed. The comma goes before each entry but the
             // first, so the list stays valid JSON and only its length is wrong.
             for (int i = 0; i < 1001; ++i)
               list += std::string(i ? "," : "") + R"({"Position": [0, 0, 0], "Direction": "Up"})";
             return list;
           }() +
           "]}",
       cube, "Blocks: expected at most 1000 blocks, got 1001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = dir / "data.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(file) << c.text;
    try {
      c.read(file);
      ADD_FAILURE() << "read without complaint";
    } catch (const content::DataError& e) {
      const std::string message = e.what();
      // A search from the end that starts at 0 can match only at index 0, so this tests for a
      // prefix.
      EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Checks how engine::Resources finds, reads and forgets assets, using small files written under
 * dataDir(). Each test first points the search paths at its own root folder, since the object
 * comes from Get() and keeps the paths it was last given. The tests cover name lookup, the nesting
 * limit on JSON documents, and which cached assets ReleaseUnused drops.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/resources/JsonReader.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessFixture.h"

namespace {

class ResourcesTest : public testkit::HeadlessFixture {};

TEST_F(ResourcesTest, PathsFromDataStayInsideTheSearchFolders) {
  const auto root = dataDir() / "root";
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds" / "Beep.json") << "{}";
  std::ofstream(dataDir() / "secret.json") << "{\"pin\": 1234}";
  engine::Resources& resources = engine::Resources::Get();
  resources.SetSearchPaths({root});
  EXPECT_TRUE(resources.Resolve("Sounds/Beep", {".json"}));
  const std::string secret = (dataDir() / "secret").string();
  // The empty extension below lets a name match as written, so the spelling that already ends in
  // .json is a real attempt too. The length 13 keeps the zero byte and the x that follow the 11
  // characters of Sounds/Beep.
  for (const std::string& outside :
       {secret, secret + ".json", std::string("../secret"), std::string("Sounds/../../secret"),
        std::string("Sounds/./Beep"), std::string("/etc/passwd"), std::string(""), std::string("Sounds/Beep\0x", 13)}) {
    EXPECT_FALSE(resources.Resolve(outside, {".json", ""})) << outside;
    EXPECT_FALSE(resources.LoadJson(outside)) << outside;
  }
}

TEST_F(ResourcesTest, DocumentsNestedTooDeeplyAreRefused) {
  const auto root = dataDir() / "root";
  std::filesystem::create_directories(root);
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::ofstream(root / "Deep.json") << "{\"parts\": " << nested(100000) << "}";
  // The outer object is a level itself, so 1 + (kMaxDepth - 1) lands exactly on the limit and must
  // still load.
  std::ofstream(root / "Fine.json") << "{\"parts\": " << nested(engine::JsonReader::kMaxDepth - 1) << "}";
  engine::Resources& resources = engine::Resources::Get();
  resources.SetSearchPaths({root});
  EXPECT_FALSE(resources.LoadJson("Deep"));
  EXPECT_TRUE(Logged("Deep.json: (whole file): expected at most 64 levels of nesting, got more"));
  EXPECT_TRUE(resources.LoadJson("Fine"));
}

// Releasing the unused assets forgets only those that nothing but the cache holds; a later load
// reads the file again. Documents stay cached.
TEST_F(ResourcesTest, ReleaseUnusedKeepsWhatIsHeld) {
  struct Blob {
    std::string text;
  };
  const auto root = dataDir() / "root";
  std::filesystem::create_directories(root);
  for (const char* name : {"Held.blob", "Left.blob", "Doc.json"}) std::ofstream(root / name) << "{}";
  engine::Resources& resources = engine::Resources::Get();
  resources.SetSearchPaths({root});
  resources.RegisterLoader<Blob>(
      {".blob"}, [](const std::filesystem::path& f) { return std::make_shared<Blob>(Blob{f.stem().string()}); });
  auto held = resources.Load<Blob>("Held");
  // The pointer to Left is a temporary that dies with this statement, so afterwards the cache
  // alone holds it.
  ASSERT_TRUE(held && resources.Load<Blob>("Left") && resources.LoadJson("Doc"));
  EXPECT_EQ(resources.ReleaseUnused(), 1u);
  EXPECT_TRUE(resources.Holds<Blob>("Held"));
  EXPECT_FALSE(resources.Holds<Blob>("Left"));
  EXPECT_TRUE(resources.Holds<nlohmann::json>("Doc"));
  EXPECT_EQ(resources.Load<Blob>("Held"), held) << "the same asset, not read again";
  const uint64_t loads = resources.FileLoads<Blob>();
  EXPECT_EQ(resources.Load<Blob>("Left")->text, "Left");
  EXPECT_EQ(resources.FileLoads<Blob>(), loads + 1);
  // The reloaded Left was again only a temporary, so it is released a second time.
  EXPECT_EQ(resources.ReleaseUnused(), 1u);
}

}  // namespace

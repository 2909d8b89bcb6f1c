#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

class PrefsTest : public testkit::HeadlessFixture {
 protected:
  engine::Prefs& prefs() { return *rt().GetService<engine::Prefs>(); }
  nlohmann::json OnDisk() {
    std::ifstream in(dataDir() / "prefs.json");
    return nlohmann::json::parse(in);
  }
};

TEST_F(PrefsTest, DefaultsForMissingKeysAndTypes) {
  EXPECT_EQ(prefs().GetInt("x", 7), 7);
  EXPECT_FLOAT_EQ(prefs().GetFloat("y", 0.5f), 0.5f);
  prefs().SetFloat("f", 2.5f);
  EXPECT_EQ(prefs().GetInt("f", 3), 3) << "a float is not read as an integer";
}

TEST_F(PrefsTest, AutoFlushWithinOneSecondOfAWrite) {
  prefs().SetInt("SortingLevel", 4);
  Frames(30);
  EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json"));
  Frames(31);
  ASSERT_TRUE(engine::Files::FileExists(dataDir() / "prefs.json"));
  EXPECT_EQ(OnDisk()["SortingLevel"], 4);
}

TEST_F(PrefsTest, PauseFocusLossAndQuitFlush) {
  prefs().SetFloat("MusicVolume", 0.25f);
  rt().Pause(false);
  EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json")) << "resuming does not save";
  rt().Focus(false);
  EXPECT_FLOAT_EQ(OnDisk()["MusicVolume"].get<float>(), 0.25f);
  prefs().SetInt("k", 1);
  rt().Quit();
  EXPECT_EQ(OnDisk()["k"], 1);
}

TEST_F(PrefsTest, FlushReplacesTheFileAtomicallyAndReloads) {
  prefs().SetInt("a", 1);
  prefs().SetFloat("b", 0.5f);
  ASSERT_TRUE(prefs().Flush());
  EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json.tmp"));
  engine::Prefs again(dataDir());
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("b"), 0.5f);
}

TEST_F(PrefsTest, CorruptFileIsKeptAsideAndDefaultsUsed) {
  for (const char* garbage : {"{not json", "[1,2]", "{\"a\": \"text\"}"}) {
    std::ofstream(dataDir() / "prefs.json") << garbage;
    engine::Prefs p(dataDir());
    EXPECT_EQ(p.GetInt("a", 9), 9) << garbage;
    EXPECT_TRUE(engine::Files::FileExists(dataDir() / "prefs.json.bad")) << garbage;
    EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json"));
    std::filesystem::remove(dataDir() / "prefs.json.bad");
  }
  EXPECT_TRUE(Logged("unreadable"));
}

}  // namespace

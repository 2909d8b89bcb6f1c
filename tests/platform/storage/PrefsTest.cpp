/*
 * Checks that engine::Prefs keeps typed values in prefs.json through saves, reloads, damaged files
 * and failed writes. Some tests use the runtime's own Prefs service and drive it with frames,
 * focus loss and quit; others write prefs.json first and then construct a separate Prefs on the
 * folder, because the constructor is what reads the file. Results are checked both through the
 * getters and on disk, where prefs.json.bad is the rejected file set aside and prefs.json.tmp is
 * the name of the temporary.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

class PrefsTest : public testkit::HeadlessFixture {
 protected:
  engine::Prefs& prefs() { return *rt().GetService<engine::Prefs>(); }
  // Reads the file itself rather than the values Prefs has in memory, so it shows what was really
  // saved. The parse throws when the file is absent or damaged, which fails the test.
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
  // The two checks bracket the delay: nothing is saved after 30 frames, and the file is there
  // after 61 in all.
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
  // A fresh change is needed here, as the focus loss has already saved the earlier one.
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
  // Broken syntax, a document that is not an object, and an object with a value that is not a
  // number: each makes the whole file unusable.
  for (const char* garbage : {"{not json", "[1,2]", "{\"a\": \"text\"}"}) {
    std::ofstream(dataDir() / "prefs.json") << garbage;
    engine::Prefs p(dataDir());
    EXPECT_EQ(p.GetInt("a", 9), 9) << garbage;
    EXPECT_TRUE(engine::Files::FileExists(dataDir() / "prefs.json.bad")) << garbage;
    EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json"));
    // Cleared so that the next round's check can only be met by its own file being set aside.
    std::filesystem::remove(dataDir() / "prefs.json.bad");
  }
  EXPECT_TRUE(Logged("unreadable"));
}

TEST_F(PrefsTest, FileLargerThanOneMegabyteIsKeptAsideUnread) {
  {
    std::ofstream out(dataDir() / "prefs.json");
    // The text is valid JSON, so size is the only ground for refusing it: the padding alone is
    // kMaxFileBytes long and the rest pushes it over.
    out << "{\"MusicVolume\": 0.5, \"pad\": \"" << std::string(engine::Prefs::kMaxFileBytes, ' ') << "\"}";
  }
  engine::Prefs p(dataDir());
  EXPECT_FALSE(p.HasKey("MusicVolume"));
  EXPECT_TRUE(engine::Files::FileExists(dataDir() / "prefs.json.bad"));
  EXPECT_TRUE(Logged("larger than 1 MB"));
  p.SetInt("a", 1);
  ASSERT_TRUE(p.Flush());
  EXPECT_LT(*engine::Files::FileSize(dataDir() / "prefs.json"), 100u) << "the huge file is not written back";
}

TEST_F(PrefsTest, NumbersOutOfTheirTypesRangeAreClampedOrLeftOut) {
  // 18446744073709551615 is 2^64 - 1, which would become -1 if cut down to an int. The largest
  // float is about 3.4e38, so 1e300 and -1e39 are both beyond it.
  std::ofstream(dataDir() / "prefs.json") << R"({"low": -99999999999, "high": 18446744073709551615,
      "huge": 1e300, "tiny": -1e39, "ok": 0.25, "int": 7})";
  engine::Prefs p(dataDir());
  EXPECT_EQ(p.GetInt("low"), INT_MIN) << "clamped, not wrapped round";
  EXPECT_EQ(p.GetInt("high"), INT_MAX);
  EXPECT_FALSE(p.HasKey("huge")) << "no float holds it";
  EXPECT_FALSE(p.HasKey("tiny"));
  EXPECT_FLOAT_EQ(p.GetFloat("ok"), 0.25f);
  EXPECT_EQ(p.GetInt("int"), 7);
}

// Integer literals too long for any integer type are integers still: clamped, logged, and
// written back as integers rather than as floats.
TEST_F(PrefsTest, IntegersPastEveryIntegerTypeStayIntegers) {
  // Twenty nines exceed even an unsigned 64-bit integer (about 1.8e19), and nlohmann's parser then
  // yields a double. The value alone no longer tells this literal from 1e20; only its spelling
  // does.
  std::ofstream(dataDir() / "prefs.json") << R"({"SortingLevel": 99999999999999999999,
      "PuzzleCubeId": -99999999999999999999, "MusicVolume": 1e20, "Exact": 5.0})";
  {
    engine::Prefs p(dataDir());
    EXPECT_EQ(p.GetInt("SortingLevel"), INT_MAX);
    EXPECT_EQ(p.GetInt("PuzzleCubeId"), INT_MIN);
    EXPECT_FLOAT_EQ(p.GetFloat("MusicVolume"), 1e20f) << "written with an exponent: a float";
    EXPECT_FLOAT_EQ(p.GetFloat("Exact"), 5.0f) << "written with a fraction: a float";
    ASSERT_TRUE(p.Flush());
  }
  EXPECT_TRUE(Logged("Preferences: SortingLevel is 99999999999999999999, past the int range; read as 2147483647"));
  const std::string text = *engine::Files::ReadAllText(dataDir() / "prefs.json");
  EXPECT_NE(text.find("\"SortingLevel\": 2147483647"), std::string::npos) << text;
  EXPECT_NE(text.find("\"PuzzleCubeId\": -2147483648"), std::string::npos) << text;
  engine::Prefs again(dataDir());
  EXPECT_FLOAT_EQ(again.GetFloat("Exact"), 5.0f);
  EXPECT_EQ(again.GetInt("SortingLevel"), INT_MAX);
}

TEST_F(PrefsTest, FailedFlushSaysWhyAndStaysDirty) {
  // A data "folder" that is a file: the write fails whoever runs the test (root included).
  const auto blocked = dataDir() / "blocked";
  std::ofstream(blocked) << "a file";
  engine::Prefs p(blocked);
  std::string reported;
  p.onWriteFailed.Subscribe([&](const std::string& why) { reported = why; });
  p.SetInt("a", 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_NE(reported.find("Not a directory"), std::string::npos) << reported;
  EXPECT_EQ(p.writeError(), reported);
  EXPECT_TRUE(Logged("Could not write preferences to " + (blocked / "prefs.json").string() + ": "));
  // The change must stay pending, or the retry below would have nothing to write.
  EXPECT_TRUE(p.dirty());
  // With the file gone, nothing exists at this path, so the next flush has to create the folder as
  // well.
  std::filesystem::remove(blocked);
  ASSERT_TRUE(p.Flush()) << "the next flush tries again";
  EXPECT_TRUE(p.writeError().empty());
}

TEST_F(PrefsTest, ShortWriteOnAFullDiskKeepsTheOldFile) {
  prefs().SetInt("a", 1);
  ASSERT_TRUE(prefs().Flush());
  // A file size limit makes the kernel cut the write short and then refuse it, as a full disk does.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // SIGXFSZ ends the process by default; ignored, it lets the write fail with an error that Prefs
  // can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so the process may raise it again afterwards.
  small.rlim_cur = 16;
  ::setrlimit(RLIMIT_FSIZE, &small);
  prefs().SetInt("a", 2);
  prefs().SetInt("a_longer_key_than_the_limit", 3);
  // The result is kept and checked later, because the limit applies to the whole process and must
  // be lifted before anything else writes a file.
  const bool flushed = prefs().Flush();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(flushed);
  EXPECT_NE(prefs().writeError().find("cannot write: File too large"), std::string::npos) << prefs().writeError();
  EXPECT_EQ(OnDisk()["a"], 1) << "the old file is untouched";
  EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json.tmp")) << "the cut temporary is removed";
}

TEST_F(PrefsTest, StaleTemporaryEntryDoesNotBlockSaving) {
  // A folder where the temporary file goes (left by a crash or a careless tool), and a symlink.
  std::filesystem::create_directories(dataDir() / "prefs.json.tmp" / "inside");
  prefs().SetInt("a", 1);
  ASSERT_TRUE(prefs().Flush()) << prefs().writeError();
  EXPECT_EQ(OnDisk()["a"], 1);
  const auto target = dataDir() / "elsewhere";
  std::filesystem::remove_all(dataDir() / "prefs.json.tmp");
  // The target does not exist, so a plain open for writing through the link would create it. Its
  // absence after the flush shows that the link was not used.
  std::filesystem::create_symlink(target, dataDir() / "prefs.json.tmp");
  prefs().SetInt("a", 2);
  ASSERT_TRUE(prefs().Flush()) << prefs().writeError();
  EXPECT_EQ(OnDisk()["a"], 2);
  EXPECT_FALSE(std::filesystem::exists(target)) << "a planted link is not followed";
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dataDir())) left.push_back(e.path().filename());
  // The two entries are prefs.json and the link itself.
  EXPECT_EQ(left.size(), 2u) << "no temporary left behind besides the stale link";
}

}  // namespace

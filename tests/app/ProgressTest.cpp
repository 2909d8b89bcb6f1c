// The player's progress over a save written by an earlier version of the game: the same keys
// are read, and written back with the same names and kinds of value.

#include <gtest/gtest.h>
#include <loopstage/BuildConfig.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "app/Progress.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

// The override builds the inherited dataDir_ and runtime_ itself instead of calling the base
// SetUp, so that the old save is in place before Prefs is made over that folder.
class ProgressTest : public testkit::HeadlessFixture {
 protected:
  // A runtime whose store starts from the old save.
  void SetUp() override {
    dataDir_ = testkit::MakeTempDir("progress");
    // Without copy options copy_file throws when the source is missing or the target exists, so
    // set-up stops here instead of testing an empty store.
    std::filesystem::copy_file(std::filesystem::path(LOOPSTAGE_SOURCE_DIR) / "tests/app/fixtures/old_prefs.json",
                               dataDir_ / engine::Prefs::kFileName);
    engine::Files::SetPersistentDataPath(dataDir_);
    runtime_ = std::make_unique<engine::Runtime>();
    engine::Resources::Get().SetSearchPaths({loopstage::build::kSourceResources, loopstage::build::kBuildResources});
    runtime_->AddService(std::make_unique<engine::Prefs>(dataDir_));
  }
  // Reads the file on disk and not the running store, so a test has to make a call that writes the
  // file first; parse throws if the text is not JSON.
  nlohmann::json Stored() const {
    std::ifstream in(dataDir_ / engine::Prefs::kFileName);
    return nlohmann::json::parse(in);
  }
};

TEST_F(ProgressTest, AnOldSaveLoadsAsItWasWritten) {
  const Progress& progress = Progress::Get();
  EXPECT_TRUE(progress.IsUnlocked(GameModeType::Cute, CharacterType::Purple));
  EXPECT_TRUE(progress.IsUnlocked(GameModeType::Scary, CharacterType::Purple));
  EXPECT_FALSE(progress.IsUnlocked(GameModeType::Cute, CharacterType::Gold)) << "stored 0";
  EXPECT_FALSE(progress.IsUnlocked(GameModeType::Scary, CharacterType::Gold)) << "not stored";
  EXPECT_EQ(progress.SortingLevel(), 12);
  EXPECT_EQ(progress.PuzzleCube(), 3);
}

TEST_F(ProgressTest, WritesTheSameKeysAndLeavesTheRestOfTheSaveAlone) {
  Progress& progress = Progress::Get();
  std::vector<std::pair<CharacterType, GameModeType>> heard;
  // The event passes the character before the mode, the reverse of SetUnlocked's order, and the
  // pairs in heard follow the event.
  progress.OnUnlocked().Subscribe([&](CharacterType kind, GameModeType side) { heard.emplace_back(kind, side); });
  progress.SetUnlocked(GameModeType::Scary, CharacterType::Gold, true);
  progress.SetUnlocked(GameModeType::Cute, CharacterType::Purple, false);
  progress.AdvancePuzzleCube();
  // This goes last so that the file Stored() reads holds the changes above it as well.
  progress.SetSortingLevel(13);  // writes the file at once

  const nlohmann::json stored = Stored();
  EXPECT_EQ(stored.at("CharacterUnlocked_Scary_Gold"), 1);
  EXPECT_EQ(stored.at("CharacterUnlocked_Cute_Purple"), 0);
  EXPECT_EQ(stored.at("CharacterUnlocked_Scary_Purple"), 1);
  EXPECT_EQ(stored.at("CharacterUnlocked_Cute_Gold"), 0);
  EXPECT_EQ(stored.at("PuzzleCubeId"), 4);
  EXPECT_EQ(stored.at("SortingLevel"), 13);
  // The comparison above would also accept 13.0, since the JSON library compares numbers across
  // kinds; this line pins the kind.
  EXPECT_TRUE(stored.at("SortingLevel").is_number_integer());
  EXPECT_FLOAT_EQ(stored.at("MusicVolume").get<float>(), 0.4f);
  EXPECT_EQ(stored.at("TutorialShown"), 1);
  EXPECT_EQ(stored.at("CharacterNew_Scary_Gold"), 1) << "won just now: marked new";
  // Nine old keys plus CharacterUnlocked_Scary_Gold and CharacterNew_Scary_Gold make 11; the count
  // also catches a stray key that the lookups by name would miss.
  EXPECT_EQ(stored.size(), 11u) << "two keys more than the old save: the new flag and its mark";
  ASSERT_EQ(heard.size(), 1u) << "only an unlock is announced";
  EXPECT_EQ(heard[0], std::make_pair(CharacterType::Gold, GameModeType::Scary));
}

TEST_F(ProgressTest, AWonCharacterIsNewUntilPlayedAndOnlyWhenItWasLockedBefore) {
  Progress& progress = Progress::Get();
  // Scary Purple is unlocked in the old save: unlocking it again marks nothing.
  progress.SetUnlocked(GameModeType::Scary, CharacterType::Purple, true);
  EXPECT_FALSE(progress.IsNew(GameModeType::Scary, CharacterType::Purple));
  progress.SetUnlocked(GameModeType::Cute, CharacterType::Gold, true);
  EXPECT_TRUE(progress.IsNew(GameModeType::Cute, CharacterType::Gold));
  EXPECT_FALSE(progress.IsNew(GameModeType::Scary, CharacterType::Gold)) << "per side";
  progress.SetUnlocked(GameModeType::Cute, CharacterType::Gold, true);
  EXPECT_TRUE(progress.IsNew(GameModeType::Cute, CharacterType::Gold)) << "a second unlock keeps the mark";
  progress.ClearNew(GameModeType::Cute, CharacterType::Gold);
  EXPECT_FALSE(progress.IsNew(GameModeType::Cute, CharacterType::Gold));
  // Clearing the mark left the row unlocked, so this call is no change from locked to unlocked and
  // sets no mark.
  progress.SetUnlocked(GameModeType::Cute, CharacterType::Gold, true);
  EXPECT_FALSE(progress.IsNew(GameModeType::Cute, CharacterType::Gold)) << "played once, never new again";
  progress.SetUnlocked(GameModeType::Scary, CharacterType::Gold, true);
  progress.SetUnlocked(GameModeType::Scary, CharacterType::Gold, false);
  EXPECT_FALSE(progress.IsNew(GameModeType::Scary, CharacterType::Gold)) << "a locked row is not new";
  // The next check looks at the file, where clearing must have removed the key rather than stored
  // 0.
  progress.SetSortingLevel(2);  // writes the file
  EXPECT_FALSE(Stored().contains("CharacterNew_Cute_Gold")) << "a cleared mark leaves no key behind";
}

TEST_F(ProgressTest, TheCubesGoRoundAndAStoredCubeThatIsNoneStartsAtTheFirst) {
  Progress& progress = Progress::Get();
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetInt("PuzzleCubeId", 7);
  progress.AdvancePuzzleCube();
  EXPECT_EQ(prefs.GetInt("PuzzleCubeId"), 0) << "after the last cube, the first";
  // -1 and 8 lie just outside the cubes 0 to 7. Advancing must start from the corrected cube 0 and
  // store 1: wrapping the raw value would also give 1 for 8 and 40 (9 and 41 modulo 8), but 0 for
  // -1, so -1 tells the two apart.
  for (int stored : {-1, 8, 40}) {
    prefs.SetInt("PuzzleCubeId", stored);
    EXPECT_EQ(progress.PuzzleCube(), 0) << stored;
    progress.AdvancePuzzleCube();
    EXPECT_EQ(prefs.GetInt("PuzzleCubeId"), 1) << stored;
  }
}

}  // namespace

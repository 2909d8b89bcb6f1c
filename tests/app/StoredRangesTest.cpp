/*
 * Checks that a pass over stored preferences drops values outside their allowed range and leaves
 * the others. Each test writes values straight into Prefs, runs StoredRanges::Check over a list of
 * key, lowest and highest value, then looks at both the log and the store. Check has to run after
 * the values are set, since it works on what the store holds at that moment.
 */
#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "app/StoredRanges.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

class StoredRangesTest : public testkit::HeadlessFixture {};

TEST_F(StoredRangesTest, ValuesOutOfRangeAreLoggedAndReadAsTheirDefault) {
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetInt(PreferenceKeys::SortingLevel, 45);
  prefs.SetInt(PreferenceKeys::PuzzleCubeId, -1);
  // 1.5 lies between 0 and 2, so it is dropped for not being whole and not for its size.
  prefs.SetFloat(PreferenceKeys::DrawingQuality, 1.5f);
  prefs.SetInt("Other", 99);
  StoredRanges::Check({{PreferenceKeys::SortingLevel, 0, 44},
                       {PreferenceKeys::PuzzleCubeId, 0, 7},
                       {PreferenceKeys::DrawingQuality, 0, 2},
                       {"Missing", 0, 1}});
  EXPECT_TRUE(Logged("Preferences: SortingLevel is 45, outside 0 to 44; it reads as its default"));
  EXPECT_TRUE(Logged("Preferences: PuzzleCubeId is -1, outside 0 to 7"));
  EXPECT_TRUE(Logged("Preferences: DrawingQuality is not a whole number, outside 0 to 2"));
  EXPECT_FALSE(prefs.HasKey(PreferenceKeys::SortingLevel)) << "the file no longer keeps it";
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::PuzzleCubeId, 0), 0);
  EXPECT_FALSE(prefs.HasKey(PreferenceKeys::DrawingQuality));
  EXPECT_EQ(prefs.GetInt("Other"), 99) << "keys without a range are left alone";
  EXPECT_FALSE(Logged("Missing"));
}

TEST_F(StoredRangesTest, ValuesAtTheEndsOfTheirRangeStay) {
  engine::Prefs& prefs = engine::Prefs::Get();
  prefs.SetInt(PreferenceKeys::SortingLevel, 44);
  prefs.SetInt(PreferenceKeys::PuzzleCubeId, 0);
  // Both ends belong to the range: 44 and 0 must stay.
  StoredRanges::Check({{PreferenceKeys::SortingLevel, 0, 44}, {PreferenceKeys::PuzzleCubeId, 0, 7}});
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::SortingLevel), 44);
  EXPECT_TRUE(prefs.HoldsInt(PreferenceKeys::PuzzleCubeId));
  EXPECT_FALSE(Logged("Preferences:"));
}

}  // namespace

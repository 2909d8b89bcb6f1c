/*
 * Checks how the character catalogue is loaded, validated and searched, and how enumeration values
 * turn into text and back. Most cases write a Configuration.json into a private folder and read it
 * through Configuration::Data(), which keeps the first catalogue that loads, so the file has to be
 * written before that call. Lookups take a mode and a kind; modes without a side of their own fold
 * onto the Cute or Scary rows, and Music follows the switch in PlayMode. The last check of the
 * shipped content points the search path at the source tree instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Configuration.h"
#include "app/Format.h"
#include "app/PlayMode.h"
#include "app/PreferenceKeys.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessFixture.h"

namespace {

// A catalogue of our own in a private resources folder, so the cases do not depend on content.
class CatalogueTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    resourcesDir_ = dataDir() / "res";
    std::filesystem::create_directories(resourcesDir_);
    engine::Resources::Get().SetSearchPaths({resourcesDir_});
  }
  // Replaces the file on disk but does not make Configuration read it; a catalogue that is already
  // loaded stays as it was.
  void WriteCatalogue(std::initializer_list<nlohmann::json> rows) {
    // Created as an array so that a call without rows writes [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : rows) list.push_back(row);
    nlohmann::json doc = {{"_characters", list},
                          {"_cellDefaultColor", {0.1, 0.2, 0.3, 1.0}},
                          {"_cellSelectedColor", {0.9, 0.8, 0.7, 1.0}}};
    std::ofstream(resourcesDir_ / "Configuration.json") << doc.dump();
  }
  // Leaves out DisplayName and Color, so a case can add them to the returned object and the
  // fallback for a missing name can be tested.
  static nlohmann::json Row(const std::string& name, const std::string& type, const std::string& mode) {
    return {{"Name", name}, {"Type", type}, {"Mode", mode}, {"Icon", ""}, {"Sound", ""}, {"LockedOnStart", false}};
  }
  std::filesystem::path resourcesDir_;
};

TEST_F(CatalogueTest, ModesFoldOntoCuteOrScaryRows) {
  WriteCatalogue({Row("cute orange", "Orange", "Cute"), Row("scary orange", "Orange", "Scary"),
                  Row("cute red", "Red", "Cute"), Row("scary red", "Red", "Scary"),
                  Row("creative red", "Red", "Creative")});
  auto config = Configuration::Data();
  ASSERT_TRUE(config);
  struct Case {
    GameModeType mode;
    CharacterType type;
    const char* expected;
  };
  // Creative has a row of its own in this file, yet "cute red" is expected: the mode is folded
  // onto a side before the rows are searched.
  for (const Case& c : {Case{GameModeType::Cute, CharacterType::Orange, "cute orange"},
                        Case{GameModeType::Scary, CharacterType::Orange, "scary orange"},
                        Case{GameModeType::Sorting, CharacterType::Red, "cute red"},
                        Case{GameModeType::Creative, CharacterType::Red, "cute red"},
                        Case{GameModeType::Music, CharacterType::Red, "cute red"}}) {
    const auto* row = config->GetCharacterInfo(c.mode, c.type);
    ASSERT_NE(row, nullptr) << MemberName(c.mode);
    EXPECT_EQ(row->Name, c.expected) << MemberName(c.mode);
  }
  // A kind without a row gives null instead of some other kind's row, so callers have to check the
  // result.
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Cute, CharacterType::None), nullptr);
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Cute, CharacterType::Gold), nullptr);
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Cute, CharacterType::Orange)->DisplayName, "Orange")
      << "without a display name, players read the kind's name";
}

TEST_F(CatalogueTest, ARowsDisplayNameIsWhatPlayersRead) {
  nlohmann::json king = Row("cute gold", "Gold", "Cute");
  king["DisplayName"] = "King";
  WriteCatalogue({king});
  auto config = Configuration::Data();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Cute, CharacterType::Gold)->DisplayName, "King");
}

TEST_F(CatalogueTest, MusicFollowsTheStageSwitch) {
  WriteCatalogue({Row("cute orange", "Orange", "Cute"), Row("scary orange", "Orange", "Scary")});
  auto config = Configuration::Data();
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Music, CharacterType::Orange)->Name, "cute orange");
  // The catalogue is not loaded again here. The side is looked up on each call, so the object
  // already in hand gives the other row after the switch.
  PlayMode::Get().SetCuteSide(false);
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Music, CharacterType::Orange)->Name, "scary orange");
}

TEST_F(CatalogueTest, EarlierDuplicateRowWinsAndCellColours) {
  // A repeated pair of kind and mode is not an error; the row listed first is the one found.
  WriteCatalogue({Row("first", "Blue", "Cute"), Row("second", "Blue", "Cute")});
  auto config = Configuration::Data();
  EXPECT_EQ(config->GetCharacterInfo(GameModeType::Cute, CharacterType::Blue)->Name, "first");
  // The two colours differ in each of red, green and blue, so a swapped colour or channel would
  // show: false reads the default colour with green 0.2, true the selected one with red 0.9.
  EXPECT_FLOAT_EQ(config->GetCellColor(false).g, 0.2f);
  EXPECT_FLOAT_EQ(config->GetCellColor(true).r, 0.9f);
}

TEST_F(CatalogueTest, LoadedOnceAndRetriedAfterAFailure) {
  // A failed load is not remembered, otherwise writing the file afterwards would have no effect.
  EXPECT_EQ(Configuration::Data(), nullptr) << "no catalogue yet";
  WriteCatalogue({Row("cute orange", "Orange", "Cute")});
  auto first = Configuration::Data();
  ASSERT_TRUE(first) << "the next read tries again";
  // The file now holds an empty catalogue, so a second load would give a different object from the
  // one compared below.
  WriteCatalogue({});
  EXPECT_EQ(Configuration::Data(), first) << "a second read does not load again";
}

TEST_F(CatalogueTest, MalformedCatalogueYieldsNoneAndALogLine) {
  // The cell colours are missing too, but the log line expected below is about the row's Type. It
  // names the file, the path inside the JSON, what was expected and what was found.
  nlohmann::json bad = {{"_characters", nlohmann::json::array({Row("x", "NotAKind", "Cute")})}};
  std::ofstream(resourcesDir_ / "Configuration.json") << bad.dump();
  EXPECT_EQ(Configuration::Data(), nullptr);
  EXPECT_TRUE(Logged("The character catalogue is malformed: " + (resourcesDir_ / "Configuration.json").string() +
                     ": _characters[0].Type: expected a kind's member name (Orange, Record3, ...), got a string"));
}

TEST_F(CatalogueTest, ColoursOutOfRangeAreRefusedNotConverted) {
  // JSON numbers are read as doubles, and 1e300 does not fit in a float, where the conversion
  // would be undefined behaviour. The range therefore has to be checked before a component is
  // narrowed.
  for (const double component : {1e300, -0.5, 1.5}) {
    nlohmann::json row = Row("cute orange", "Orange", "Cute");
    row["Color"] = {component, 0.5, 0.5, 1.0};
    // Parses a document in memory, without the search path; "Test.json" only serves as the name in
    // the message.
    EXPECT_EQ(Configuration::FromJson(
                  {{"_characters", {row}}, {"_cellDefaultColor", {1, 1, 1, 1}}, {"_cellSelectedColor", {1, 1, 1, 1}}},
                  "Test.json"),
              nullptr)
        << component;
  }
  EXPECT_TRUE(
      Logged("The character catalogue is malformed: Test.json: _characters[0].Color[0]: expected a number from "
             "0 to 1, got 1e+300"));
}

TEST(FormatTest, EnumerationsByMemberNameIntegersByDigits) {
  EXPECT_EQ(PreferenceKeys::CharacterUnlocked(GameModeType::Scary, CharacterType::Gold),
            "CharacterUnlocked_Scary_Gold");
  EXPECT_EQ(Format("Prefabs/Characters/{0}/{1}", GameModeType::Cute, CharacterType::Record3),
            "Prefabs/Characters/Cute/Record3");
  EXPECT_EQ(Format("Prefabs/PuzzleCube/PuzzleCube_{0}", 7), "Prefabs/PuzzleCube/PuzzleCube_7");
  // A value outside the enumeration prints as its digits, so a bad cast still gives readable text.
  EXPECT_EQ(MemberName(static_cast<CharacterType>(99)), "99");
  EXPECT_EQ(ParseCharacterType("FunBot"), CharacterType::FunBot);
  EXPECT_EQ(ParseGameModeType("Music"), GameModeType::Music);
  // Names are matched with their exact case, and text that matches none gives an empty result.
  EXPECT_FALSE(ParseGameModeType("music"));
}

// The shipped catalogue: a Cute and a Scary row for every kind.
TEST_F(CatalogueTest, ShippedCatalogueHasBothRowsForEveryKind) {
  engine::Resources::Get().SetSearchPaths({LOOPSTAGE_SOURCE_DIR "/resources"});
  auto config = Configuration::Data();
  ASSERT_TRUE(config);
  // Casts the numbers from 1 up to kCharacterTypeCount - 1, so a kind added within that count
  // fails here until it has both rows, the expected paths and a display name.
  for (int i = 1; i < kCharacterTypeCount; ++i) {
    const auto type = static_cast<CharacterType>(i);
    for (GameModeType side : {GameModeType::Cute, GameModeType::Scary}) {
      const auto* row = config->GetCharacterInfo(side, type);
      ASSERT_NE(row, nullptr) << MemberName(side) << " " << MemberName(type);
      // The paths follow from side and kind, for example Icons/Cute/Orange and
      // Sounds/Scary/Orange.
      EXPECT_EQ(row->IconPath, Format("Icons/{0}/{1}", side, type));
      EXPECT_EQ(row->SoundPath, Format("Sounds/{0}/{1}", side, type));
      // Players read a name of its own, never the kind's inner name ("Record7", "Computer").
      EXPECT_FALSE(row->DisplayName.empty()) << MemberName(type);
      EXPECT_NE(row->DisplayName, MemberName(type)) << MemberName(type);
    }
  }
}

}  // namespace

namespace {

// Players read a row's display name, on the side the mode folds onto; a row without one, or a
// kind without a row, reads as the kind's member name.
TEST_F(CatalogueTest, PlayerNamesComeFromTheRowOfTheSide) {
  // Takes the row by value, so the name is set on a copy.
  auto named = [](nlohmann::json row, const std::string& name) {
    row["DisplayName"] = name;
    return row;
  };
  // Red gets a row without a display name and Sun gets no row at all, which covers both ways of
  // falling back to the member name.
  WriteCatalogue({named(Row("cute gold", "Gold", "Cute"), "Goldie"), named(Row("scary gold", "Gold", "Scary"), "Grim"),
                  Row("cute red", "Red", "Cute")});
  // Without a loaded catalogue the checks for Red and Sun could prove nothing about the rows, so a
  // failed load stops the test here.
  ASSERT_TRUE(Configuration::Data());
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Cute, CharacterType::Gold), "Goldie");
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Sorting, CharacterType::Gold), "Goldie");
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Scary, CharacterType::Gold), "Grim");
  // Only Music reacts to this switch; it now reads the Scary row, "Grim".
  PlayMode::Get().SetCuteSide(false);
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Music, CharacterType::Gold), "Grim");
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Cute, CharacterType::Red), "Red");
  EXPECT_EQ(Configuration::PlayerName(GameModeType::Cute, CharacterType::Sun), "Sun");
}

}  // namespace

/*
 * Checks how sorting levels are read from JSON, looked up by index and matched to the stored
 * progress, and how the config holder switches between two interfaces. The lookup tests use a list
 * built in memory, so their expected values follow from a fixed pattern. The loading tests go
 * through the resource search paths, using either the shipped data or a folder that the test
 * writes itself. The stored level and the search paths sit behind the Prefs and Resources
 * singletons, so a test that changes them changes state outside its own objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "app/PreferenceKeys.h"
#include "content/LayoutList.h"
#include "content/LevelList.h"
#include "platform/core/Node.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/ContainerPointsData.h"
#include "sorting/LevelsConfig.h"
#include "support/HeadlessFixture.h"

using Scripts::Game::Sorting::ContainerPointsData;
using Scripts::UI::LevelProgression::Configs::LevelData;
using Scripts::UI::LevelProgression::Configs::LevelsConfig;

namespace {

// Ten levels named "L0".."L9"; every third one rewards Gold.
LevelsConfig TenLevels() {
  LevelsConfig config;
  for (int i = 0; i < 10; ++i) {
    LevelData level;
    level.LevelPreviewName = std::string("L").append(std::to_string(i));
    // Levels 2, 5 and 8 carry a reward; the last one does not, since 9 % 3 is 0.
    level.HasReward = i % 3 == 2;
    level.RewardCharacterType = level.HasReward ? CharacterType::Gold : CharacterType::None;
    config.levelData.push_back(level);
  }
  return config;
}

class LevelsConfigTest : public testkit::HeadlessFixture {
 protected:
  // Writes a file into a folder of its own and makes that folder the only resource folder.
  void UseResource(const std::string& name, const std::string& text) {
    const auto dir = dataDir() / "res";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // anything tries to load it.
    std::ofstream(dir / name) << text;
    engine::Resources::Get().SetSearchPaths({dir});
  }
};

TEST_F(LevelsConfigTest, GetLevelDataWrapsAroundPastTheEnd) {
  const LevelsConfig config = TenLevels();
  // Index 23 gives 23 % 10 = 3, hence L3, and 10 is the first index that starts over at L0.
  const std::pair<int, std::string> cases[] = {{0, "L0"}, {9, "L9"}, {10, "L0"}, {23, "L3"}, {99, "L9"}};
  for (const auto& [level, name] : cases) EXPECT_EQ(config.GetLevelData(level).LevelPreviewName, name) << level;
}

TEST_F(LevelsConfigTest, TryGetRewardOnLevelGivesLevelsOfTheListOnlyAndLeavesRewardToTheCaller) {
  const LevelsConfig config = TenLevels();
  // Starts on a real entry, so the null check below proves that a failed call clears the pointer.
  const LevelData* data = &config.levelData[4];
  EXPECT_FALSE(config.TryGetRewardOnLevel(10, data));
  EXPECT_EQ(data, nullptr);
  // Success only says that the index is in the list. Level 0 has no reward and is still returned,
  // so callers must look at HasReward themselves.
  ASSERT_TRUE(config.TryGetRewardOnLevel(0, data));
  // The result points into levelData itself, so it is good only while the config lives and its
  // vector is not reallocated.
  EXPECT_EQ(data, &config.levelData[0]);
  EXPECT_FALSE(data->HasReward);
  ASSERT_TRUE(config.TryGetRewardOnLevel(2, data));
  EXPECT_EQ(data->RewardCharacterType, CharacterType::Gold);
}

TEST_F(LevelsConfigTest, CurrentLevelIsTheStoredIndexWhenValidElseTheFirst) {
  const LevelsConfig config = TenLevels();
  // Unlike GetLevelData, an index outside 0 to 9 does not wrap: 12 gives 0 and not 2, and a
  // negative index gives 0 too.
  const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {9, 9}, {10, 0}, {12, 0}, {-3, 0}};
  for (const auto& [stored, current] : cases) {
    engine::Prefs::Get().SetInt(PreferenceKeys::SortingLevel, stored);
    // Without an argument the index comes from the preference, with one it comes from the caller;
    // both forms must apply the same rule.
    EXPECT_EQ(config.CurrentLevelIndex(), current) << stored;
    EXPECT_EQ(config.CurrentLevelIndex(stored), current) << stored;
    // Reading never rewrites what is stored.
    EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::SortingLevel), stored);
  }
  engine::Prefs::Get().DeleteKey(PreferenceKeys::SortingLevel);
  EXPECT_EQ(config.CurrentLevelIndex(), 0);
}

TEST_F(LevelsConfigTest, StoredLevelAdvancesAndWrapsAfterTheLast) {
  const LevelsConfig config = TenLevels();
  EXPECT_EQ(config.LevelAfter(0), 1);
  EXPECT_EQ(config.LevelAfter(8), 9);
  // The index after 9 is 0 and not 10, which CurrentLevelIndex would treat as invalid.
  EXPECT_EQ(config.LevelAfter(9), 0);
}

TEST_F(LevelsConfigTest, ShippedLevelListIsReadWithKindsRewardsAndContainers) {
  const auto config = LevelsConfig::Load();
  // These expectations pin the shipped data, so an edit to the level list may need a matching edit
  // here.
  ASSERT_EQ(config->Count(), 45);
  const LevelData& first = config->GetLevelData(0);
  EXPECT_FALSE(first.HasReward);
  EXPECT_EQ(first.RewardCharacterType, CharacterType::None);
  ASSERT_EQ(first.ContainersCount(), 3);
  EXPECT_EQ(first.ContainerData[0].TibblesType,
            (std::vector{CharacterType::Brown, CharacterType::Tan, CharacterType::Tan, CharacterType::Brown}));
  EXPECT_EQ(config->GetLevelData(1).RewardCharacterType, CharacterType::Purple);
  EXPECT_TRUE(config->GetLevelData(1).HasReward);
  // A container with no entries keeps its place in ContainerData instead of being dropped.
  EXPECT_TRUE(config->GetLevelData(1).ContainerData[1].TibblesType.empty());
  EXPECT_EQ(config->GetLevelData(44).RewardCharacterType, CharacterType::Computer);
  EXPECT_FALSE(Logged("unknown kind"));
}

TEST_F(LevelsConfigTest, NoneEntriesAreKeptForTheContainerAndUnknownKindsAreLoggedAsNone) {
  UseResource("LevelsConfig.json", R"({"levelData": [
    {"LevelPreviewName": "A", "HasReward": true, "RewardCharacterType": "Red",
     "ContainerData": [{"TibblesType": ["None", "Red", "None", "Red"]}, {"TibblesType": ["Dragon", "Blue"]}]}]})");
  const auto config = LevelsConfig::Load();
  ASSERT_EQ(config->Count(), 1);
  const LevelData& level = config->GetLevelData(0);
  // Four entries go in and four come out: None holds its position, so the Reds stay at indices 1
  // and 3.
  EXPECT_EQ(level.ContainerData[0].TibblesType,
            (std::vector{CharacterType::None, CharacterType::Red, CharacterType::None, CharacterType::Red}));
  // An unknown name costs only its own entry: Dragon turns into None at index 0 and Blue stays at
  // index 1.
  EXPECT_EQ(level.ContainerData[1].TibblesType, (std::vector{CharacterType::None, CharacterType::Blue}));
  // The message counts levels from 1, so index 0 is reported as Level 1.
  EXPECT_TRUE(Logged("Level 1: unknown kind 'Dragon' left out"));
}

TEST_F(LevelsConfigTest, UnreadableListIsLoggedAndPlaysAsEmptyInsteadOfCrashing) {
  // The first text breaks off and fails in the parser; the second is valid JSON and fails only
  // because levelData is absent.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"levelData\": [", "not valid JSON"},
      {"{\"levels\": []}", "expected an object with the list \"levelData\""},
  };
  for (const auto& [text, reason] : cases) {
    UseResource("LevelsConfig.json", text);
    const auto config = LevelsConfig::Load();
    EXPECT_EQ(config->Count(), 0);
    EXPECT_TRUE(Logged(reason)) << reason;
    // A count of zero leaves nothing to wrap the index by, so the lookup must answer with an empty
    // level instead.
    EXPECT_TRUE(config->GetLevelData(3).ContainerData.empty());
    EXPECT_EQ(config->CurrentLevelIndex(5), 0);
  }
  // The folder is never created, so this load fails at finding the file, not at parsing it.
  engine::Resources::Get().SetSearchPaths({dataDir() / "nowhere"});
  EXPECT_EQ(LevelsConfig::Load()->Count(), 0);
  EXPECT_TRUE(Logged("The level list LevelsConfig was not found"));
}

TEST_F(LevelsConfigTest, LayoutsBecomePointNodesAtTheDesignedPlaces) {
  engine::Node* root = scene().CreateNode("Layouts");
  const auto layouts = ContainerPointsData::Load(*root);
  ASSERT_EQ(layouts.size(), 9u);  // 2 to 10 containers
  const auto config = LevelsConfig::Load();
  // Every level finds a layout for its count with enough points, as the level manager needs.
  for (int i = 0; i < config->Count(); ++i) {
    const int count = config->GetLevelData(i).ContainersCount();
    const auto found = std::find_if(layouts.begin(), layouts.end(),
                                    [&](const ContainerPointsData& d) { return d.ContainersCount == count; });
    ASSERT_NE(found, layouts.end()) << i;
    EXPECT_GE(static_cast<int>(found->ContainerPoints.size()), count) << i;
  }
  // The layouts begin at two containers, so index 1 is the one for three; the assertion below
  // guards that order.
  const ContainerPointsData& three = layouts[1];
  ASSERT_EQ(three.ContainersCount, 3);
  EXPECT_EQ(three.ContainerPoints[0]->worldPosition(), glm::vec3(-16.0f, 0.0f, 0.0f));
  EXPECT_EQ(three.ContainerPoints[2]->worldPosition(), glm::vec3(16.0f, 0.0f, 0.0f));
}

TEST_F(LevelsConfigTest, HolderSwitchesTheInterfacesPerLocationAndLetsThePointerThrough) {
  engine::Node* holderNode = scene().CreateNode("Systems");
  auto& holder = holderNode->AddComponent<ConfigsHolder>();
  // Before a config is assigned the holder answers with an empty list, so callers need no null
  // check.
  EXPECT_EQ(holder.LevelsProgressionConfig().Count(), 0);
  engine::Node* stageUi = scene().CreateNode("Pad");
  engine::Node* sortingUi = scene().CreateNode("SortingHud");
  // The lists are named from the sorting side: the inactive objects are hidden in Sorting and
  // shown in Cute and Scary, and the active ones the other way round.
  holder.baseGameInactiveObjects = {stageUi};
  holder.baseGameActiveObjects = {sortingUi};
  auto& image = scene().CreateNode("Panel")->AddComponent<engine::UiImage>();
  auto& label = scene().CreateNode("Caption")->AddComponent<engine::Label>();
  holder.blockRaycastImages = {&image};
  holder.blockRaycastTxts = {&label};
  holder.levelsProgressionConfig = LevelsConfig::Load();
  // Adding the component was enough to make it the instance; the test registers nothing.
  EXPECT_EQ(ConfigsHolder::Instance(), &holder);
  EXPECT_EQ(ConfigsHolder::Instance()->LevelsProgressionConfig().Count(), 45);

  const std::tuple<GameModeType, bool, bool> cases[] = {
      {GameModeType::Sorting, false, true}, {GameModeType::Cute, true, false}, {GameModeType::Scary, true, false}};
  for (const auto& [mode, stageShown, sortingShown] : cases) {
    holder.ShowForLocation(mode);
    EXPECT_EQ(stageUi->activeSelf(), stageShown) << MemberName(mode);
    EXPECT_EQ(sortingUi->activeSelf(), sortingShown) << MemberName(mode);
  }
  holder.SetBlockRaycastTargets(false);
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_FALSE(label.raycastTarget);
  holder.SetBlockRaycastTargets(true);
  EXPECT_TRUE(image.raycastTarget);
  EXPECT_TRUE(label.raycastTarget);
}

}  // namespace

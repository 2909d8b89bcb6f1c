// What players read about the characters: the map, the puzzle's reward panel and the result
// window name each by its catalogue name, never by the kind's internal one; the first puzzle says
// what the creatures are.

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/Configuration.h"
#include "app/PreferenceKeys.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"
#include "sorting/ConfigsHolder.h"

namespace scenetest {
namespace {

using Scripts::UI::LevelProgression::Configs::LevelData;
using Scripts::UI::LevelProgression::Configs::LevelsConfig;

// Every kind's member name, as a whole word ("Gold" but not "Goldie").
const std::regex& InternalName() {
  static const std::regex pattern = [] {
    std::string alternatives;
    for (int v = 1; v <= 28; ++v) {
      if (!alternatives.empty()) alternatives += "|";
      alternatives += MemberName(static_cast<CharacterType>(v));
    }
    return std::regex("\\b(" + alternatives + ")\\b");
  }();
  return pattern;
}

class PlayerNamesTest : public MainSceneFixture {
 protected:
  // The texts of every label on screen that shows an internal kind name.
  std::vector<std::string> LabelsWithInternalNames() {
    std::vector<std::string> found;
    for (engine::Label* label : scene().FindObjectsOfType<engine::Label>()) {
      if (label->node().activeInHierarchy() && std::regex_search(label->text, InternalName()))
        found.push_back(label->node().name() + ": " + label->text);
    }
    return found;
  }
  std::string Text(const std::string& name) {
    engine::Node* node = Node(name);
    return node ? node->GetComponent<engine::Label>()->text : "";
  }
  static std::string NameOf(CharacterType kind) { return Configuration::PlayerName(GameModeType::Cute, kind); }
};

// The padlock of every reward on the shipped level list opens the map with a hint that names the
// character as players know it.
TEST_F(PlayerNamesTest, TheMapsHintNamesEveryRewardByItsPlayerName) {
  Build();
  Enter("Cute");
  const auto& levels = ConfigsHolder::Instance()->LevelsProgressionConfig().LevelData();
  std::set<CharacterType> rewards;
  for (const LevelData& d : levels)
    if (d.HasReward) rewards.insert(d.RewardCharacterType);
  ASSERT_GE(rewards.size(), 3u);
  int level = 0;
  for (const LevelData& d : levels) {
    ++level;
    if (!d.HasReward || !rewards.erase(d.RewardCharacterType)) continue;
    SCOPED_TRACE(MemberName(d.RewardCharacterType));
    // Its padlock on the pad (called, as the pad may have scrolled it out of sight).
    SoundPadItem* item = nullptr;
    for (SoundPadItem* candidate : scene().FindObjectsOfType<SoundPadItem>())
      if (candidate->CharacterType() == d.RewardCharacterType) item = candidate;
    ASSERT_NE(item, nullptr);
    item->UnlockClick();
    Frames(2);
    ASSERT_TRUE(Shown("LevelMap"));
    EXPECT_EQ(Text("Hint"), "Win level " + std::to_string(level) + " to unlock " + NameOf(d.RewardCharacterType));
    EXPECT_EQ(LabelsWithInternalNames(), std::vector<std::string>{});
    Tap("MapClose");
  }
}

// The first puzzle introduces the creatures; its reward panel and the result window name the
// reward (earned, or waiting on a later level), and no label on either screen shows an internal
// kind name.
TEST_F(PlayerNamesTest, ThePuzzleIntroducesTibblasAndNamesItsRewards) {
  const auto R = CharacterType::Red, B = CharacterType::Blue, Y = CharacterType::Yellow;
  // Each level's reward (None: the level has none) and the reward its panel names.
  const struct {
    CharacterType reward, named;
  } levels[] = {{CharacterType::Gold, CharacterType::Gold},
                {CharacterType::Record7, CharacterType::Record7},
                {CharacterType::None, CharacterType::Computer},
                {CharacterType::Computer, CharacterType::Computer}};
  Build();
  auto config = std::make_shared<LevelsConfig>();
  for (const auto& l : levels) {
    LevelData level;
    level.HasReward = l.reward != CharacterType::None;
    level.RewardCharacterType = l.reward;
    level.ContainerData = {{{R, R, R}}, {{R}}, {{B, Y}}};
    config->levelData.push_back(level);
  }
  ConfigsHolder::Instance()->levelsProgressionConfig = config;
  engine::Prefs::Get().SetInt(PreferenceKeys::SortingLevel, 0);
  Enter("Sorting");
  EXPECT_NE(Text("TutorCaption").find("Tibblas"), std::string::npos) << Text("TutorCaption");

  for (const auto& l : levels) {
    SCOPED_TRACE(MemberName(l.named));
    ASSERT_TRUE(Shown("NextRewardName"));
    EXPECT_EQ(Text("NextRewardName"), NameOf(l.named));
    EXPECT_EQ(LabelsWithInternalNames(), std::vector<std::string>{});
    Drag(Point("Container1"), Point("Container0"));
    Frames(1);
    Seconds(6.5);
    ASSERT_TRUE(Shown("LevelComplete"));
    if (l.reward != CharacterType::None) {
      EXPECT_EQ(Text("EarnedName"), NameOf(l.reward));
      EXPECT_FALSE(Shown("GetOnLevelName"));
    } else {
      EXPECT_EQ(Text("GetOnLevelName"), NameOf(l.named)) << "the reward of the next level";
      EXPECT_FALSE(Shown("EarnedName"));
    }
    EXPECT_EQ(LabelsWithInternalNames(), std::vector<std::string>{});
    Tap("NextLevelButton");
    Frames(2);
  }
}

}  // namespace
}  // namespace scenetest

// The level map as the game builds it: what each level view shows for the stored level, where
// the rewards sit, one reward sound at a time, the variant of the stage side, the ways in (the
// padlock and the map button), play and close, scrolling by wheel and drag, and its controls at
// the window shapes the game runs in.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneFixture.h"
#include "app/Configuration.h"
#include "app/PlayMode.h"
#include "app/PreferenceKeys.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "progression/LevelProgressionView.h"
#include "progression/LevelView.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/LevelManager.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace scenetest {
namespace {

using Scripts::UI::LevelProgression::LevelProgressionView;
using Scripts::UI::LevelProgression::LevelView;
using Scripts::UI::LevelProgression::Configs::LevelData;
using Scripts::UI::LevelProgression::Configs::LevelsConfig;

const glm::vec4 kPassed{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kCurrent{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const glm::vec4 kFuture{1.0f, 1.0f, 1.0f, 1.0f};

class LevelMapTest : public MainSceneFixture {
 protected:
  // A level list of `count` levels; rewards maps a 1-based level to the kind it gives.
  void UseLevels(int count, const std::vector<std::pair<int, CharacterType>>& rewards) {
    auto config = std::make_shared<LevelsConfig>();
    config->levelData.resize(static_cast<size_t>(count));
    for (const auto& [level, kind] : rewards) {
      LevelData& d = config->levelData.at(static_cast<size_t>(level - 1));
      d.HasReward = true;
      d.RewardCharacterType = kind;
    }
    ConfigsHolder::Instance()->levelsProgressionConfig = config;
  }
  void StoreLevel(int stored) { engine::Prefs::Get().SetInt(PreferenceKeys::SortingLevel, stored); }
  // Enters a stage and opens the map with its button, as a player does.
  void OpenFromStage(const std::string& entry = "Cute") {
    Enter(entry);
    Tap("MapButton");
    Frames(2);
  }

  LevelProgressionView& Map() { return *LevelProgressionView::Instance(); }
  LevelView& View(int level) { return *Map().LevelViews().at(static_cast<size_t>(level - 1)); }
  static bool Active(const engine::Node* node) { return node && node->activeInHierarchy(); }
  template <class C>
  static bool Active(const engine::Ref<C>& c) {
    return c && c->node().activeInHierarchy();
  }
  bool Playing(int level) { return View(level).audioSource->isPlaying(); }
  // Both play/stop symbols of a view, which always agree.
  std::shared_ptr<engine::Sprite> Symbol(int level) {
    LevelView& v = View(level);
    EXPECT_EQ(v.soundButtonStateTop->sprite, v.soundButtonStateBot->sprite);
    return v.soundButtonStateTop->sprite;
  }
  // The centre of a view on screen, and the path's visible span.
  float ViewX(int level) { return View(level).node().GetComponent<engine::UiRect>()->WorldRect().x + 95.0f * Scale(); }
  glm::vec4 PathRect() { return Map().scrollRect->node().GetComponent<engine::UiRect>()->WorldRect(); }
  float Scale() { return static_cast<float>(rt().screen().height()) / 720.0f; }
  float ScrollX() { return Map().scrollRect->normalizedPosition().x; }
  const Configuration::CharacterDataPreset& Row(GameModeType side, CharacterType kind) {
    return *Configuration::Data()->GetCharacterInfo(side, kind);
  }
};

// The state of every level for stored levels 0, k and past the end: discs, ways, earned marks,
// and the scroll to the current level (or the last one).
TEST_F(LevelMapTest, LevelsArePassedCurrentOrFutureByTheStoredLevel) {
  struct Case {
    int stored;
    std::string states;  // P passed, C current, F future, level 1 first
  };
  const Case cases[] = {{0, "CFFFFFFF"}, {3, "PPPCFFFF"}, {11, "PPPPPPPP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    TearDown();
    SetUp();
    StoreLevel(c.stored);
    Build();
    UseLevels(8, {{2, CharacterType::Purple}, {5, CharacterType::Pink}});
    OpenFromStage();
    ASSERT_TRUE(Shown("LevelMap"));
    ASSERT_EQ(Map().LevelViews().size(), 8u);
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const char s = c.states[static_cast<size_t>(n - 1)];
      LevelView& v = View(n);
      EXPECT_EQ(v.passedIndicator->color, s == 'P' ? kPassed : s == 'C' ? kCurrent : kFuture);
      EXPECT_EQ(Active(v.currentLevelMark.get()), s == 'C') << "the halo marks the current level only";
      EXPECT_EQ(v.wayToNextLevel->color, s == 'P' ? kPassed : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
      const bool rewarded = n == 2 || n == 5;
      EXPECT_EQ(Active(v.rewardEarnedIconTop) || Active(v.rewardEarnedIconBot), rewarded && s == 'P');
      if (rewarded) {
        EXPECT_EQ(v.backIconTop->sprite, s == 'P' ? v.backPassedSprite : v.backFutureSprite);
      }
    }
    const glm::vec4 path = PathRect();
    const int focused = c.stored >= 8 ? 8 : c.stored + 1;
    EXPECT_GT(ViewX(focused), path.x) << "the current level is in view";
    EXPECT_LT(ViewX(focused), path.x + path.z);
    if (c.stored == 0) {
      EXPECT_FLOAT_EQ(ScrollX(), 0.0f) << "the first level cannot be centred: the path starts";
    }
    if (c.stored == 3) {
      EXPECT_NEAR(ViewX(4), path.x + path.z * 0.5f, 1.0f) << "centred";
    }
    if (c.stored == 11) {
      EXPECT_FLOAT_EQ(ScrollX(), 1.0f) << "past the end: the last level, at the path's end";
    }
  }
}

// Rewards at 2, 5 and 6: upper, lower, upper; levels without reward show only their number;
// the last level has no way on.
TEST_F(LevelMapTest, RewardsAlternateSidesAndTheLastLevelHasNoWayOn) {
  Build();
  UseLevels(8, {{2, CharacterType::Purple}, {5, CharacterType::Pink}, {6, CharacterType::Gold}});
  OpenFromStage();
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    LevelView& v = View(n);
    const char side = n == 2 ? 'T' : n == 5 ? 'B' : n == 6 ? 'T' : '-';
    EXPECT_EQ(Active(v.topGO.get()), side == 'T');
    EXPECT_EQ(Active(v.botGO.get()), side == 'B');
    EXPECT_EQ(Active(v.noRewardLevelPlace), side == '-');
    EXPECT_EQ(v.noRewardLevelPlace->text, std::to_string(n));
    if (side != '-') {
      EXPECT_EQ((side == 'T' ? v.levelPlaceTop : v.levelPlaceBot)->text, std::to_string(n));
    }
    EXPECT_EQ(Active(v.wayToNextLevel), n != 8);
    EXPECT_EQ(v.node().name(), "Level" + std::to_string(n)) << "scripts find a level by its number";
  }
  EXPECT_EQ(View(5).rewardPreviewBot->sprite, Row(GameModeType::Cute, CharacterType::Pink).Icon());
}

// Starting one reward's sound stops the other's and shows its play symbol; the same button
// again stops it; a sound that ends by itself gives its play symbol back.
TEST_F(LevelMapTest, OnlyOneRewardSoundPlaysAtATime) {
  Build();
  UseLevels(8, {{2, CharacterType::Purple}, {5, CharacterType::Pink}});
  OpenFromStage();
  const auto play = View(2).buttonPlaySprite;
  const auto stop = View(2).buttonStopSprite;
  ASSERT_NE(play, nullptr);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(Symbol(2), play);
  EXPECT_EQ(View(2).audioSource->clip(), Row(GameModeType::Cute, CharacterType::Purple).Sound());

  Tap("Level2/Sound");
  EXPECT_TRUE(Playing(2));
  EXPECT_EQ(Symbol(2), stop);
  Tap("Level5/Sound");
  EXPECT_TRUE(Playing(5));
  EXPECT_EQ(Symbol(5), stop);
  EXPECT_FALSE(Playing(2)) << "starting another reward stops this one";
  EXPECT_EQ(Symbol(2), play);
  Tap("Level5/Sound");
  EXPECT_FALSE(Playing(5)) << "the same button stops it";
  EXPECT_EQ(Symbol(5), play);

  Tap("Level2/Sound");
  ASSERT_TRUE(Playing(2));
  Seconds(View(2).audioSource->clipLength() + 0.2);
  EXPECT_FALSE(Playing(2));
  EXPECT_EQ(Symbol(2), play) << "the watcher resets the symbol when the sound ends";
}

// A reward whose kind has no catalogue row shows neither an icon nor a sound to play.
TEST_F(LevelMapTest, ARewardWithoutACatalogueRowHasNoIconAndNoSound) {
  Build();
  UseLevels(4, {{2, CharacterType::None}});
  OpenFromStage();
  LevelView& v = View(2);
  ASSERT_TRUE(Active(v.topGO.get()));
  EXPECT_EQ(v.rewardPreviewTop->sprite, nullptr);
  EXPECT_FALSE(v.rewardPreviewTop->enabled()) << "no blank plate where the icon would be";
  EXPECT_EQ(v.audioSource->clip(), nullptr);
  Tap("Level2/Sound");
  EXPECT_FALSE(Playing(2));
  EXPECT_EQ(Symbol(2), v.buttonPlaySprite);
}

// Flipping the stage and opening the map again shows the rewards of the other side.
TEST_F(LevelMapTest, TheRewardsFollowTheStageSwitch) {
  Build();
  UseLevels(4, {{2, CharacterType::Purple}});
  OpenFromStage("Music");
  EXPECT_EQ(View(2).rewardPreviewTop->sprite, Row(GameModeType::Cute, CharacterType::Purple).Icon());
  Tap("MapClose");
  EXPECT_FALSE(Shown("LevelMap"));
  Tap("ModeSwitch");
  Frames(2);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  Tap("MapButton");
  Frames(2);
  const auto& scary = Row(GameModeType::Scary, CharacterType::Purple);
  EXPECT_EQ(View(2).rewardPreviewTop->sprite, scary.Icon());
  EXPECT_EQ(View(2).audioSource->clip(), scary.Sound());
  EXPECT_NE(scary.Icon(), Row(GameModeType::Cute, CharacterType::Purple).Icon());
}

// The padlock of a locked character opens the map on the shipped level list, says which level
// wins it and marks that reward; the map still scrolls to the current level.
TEST_F(LevelMapTest, ThePadlockOpensTheMapWithTheCharactersRewardMarked) {
  StoreLevel(4);
  Build();
  Enter("Cute");
  Tap("Pink");
  Frames(2);
  ASSERT_TRUE(Shown("LevelMap"));
  EXPECT_EQ(Map().MarkedReward(), CharacterType::Pink);
  EXPECT_EQ(Map().hintLabel->text, "Win level 7 to unlock Axie");
  for (size_t i = 0; i < Map().LevelViews().size(); ++i) {
    LevelView& v = *Map().LevelViews()[i];
    EXPECT_EQ(Active(v.rewardMarkTop.get()) || Active(v.rewardMarkBot.get()), v.Level() == 7) << v.Level();
  }
  const glm::vec4 path = PathRect();
  EXPECT_NEAR(ViewX(5), path.x + path.z * 0.5f, 1.0f) << "centred on the current level";
  EXPECT_GT(ViewX(7), path.x);
  EXPECT_LT(ViewX(7), path.x + path.z) << "the marked reward, two levels on, is in view too";

  Tap("MapClose");
  Tap("MapButton");
  Frames(2);
  EXPECT_EQ(Map().MarkedReward(), CharacterType::None) << "the map button marks nothing";
  EXPECT_EQ(Map().hintLabel->text, "Win levels to unlock characters");
}

// Asked about a reward far on, the map opens on the current level, then glides to the level
// the hint names and keeps its reward frame wholly on screen, at every window shape.
TEST_F(LevelMapTest, TheMapGlidesToTheLevelItNamesAndShowsItsReward) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280), glm::ivec2(1080, 1080)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    TearDown();
    SetUp();
    StoreLevel(0);
    Build(true, size.x, size.y);
    UseLevels(50, {{2, CharacterType::Purple}, {45, CharacterType::Gold}});
    Enter("Cute");
    Tap("Gold");
    Frames(2);
    ASSERT_TRUE(Shown("LevelMap"));
    EXPECT_EQ(Map().hintLabel->text, "Win level 45 to unlock King");
    const glm::vec4 path = PathRect();
    EXPECT_LT(ViewX(1), path.x + path.z) << "it opens on the current level";
    Frames(90);
    EXPECT_NEAR(ViewX(45), path.x + path.z * 0.5f, path.z * 0.5f - 95.0f * Scale()) << "the named level is in view";
    const engine::Node* frame = View(45).node().Find("Top/Frame");
    if (!frame || !frame->activeInHierarchy()) frame = View(45).node().Find("Bottom/Frame");
    ASSERT_TRUE(frame && frame->activeInHierarchy());
    const glm::vec4 r = frame->GetComponent<engine::UiRect>()->WorldRect();
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.z, static_cast<float>(size.x)) << "the reward frame is wholly on screen";
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.y + r.w, static_cast<float>(size.y));
  }
}

// A touch before the glide leaves the path where it is: a tap there lands where the finger is.
TEST_F(LevelMapTest, ATouchBeforeTheGlideKeepsThePathWhereItIs) {
  StoreLevel(0);
  Build();
  UseLevels(50, {{2, CharacterType::Purple}, {45, CharacterType::Gold}});
  Enter("Cute");
  Tap("Gold");
  Frames(2);
  const float opened = ScrollX();
  const glm::vec4 path = PathRect();
  const glm::vec2 inside(path.x + path.z * 0.5f, path.y + path.w * 0.2f);
  Press(inside);
  Frames(60);
  Release(inside);
  Frames(60);
  EXPECT_NEAR(ScrollX(), opened, 0.01f) << "no glide after the player touched the map";
}

// The reward card of a rewarded level as the player sees it: the drawn pieces of its side (frame,
// picture, highlight, sound button, offer, number) and the level's disc, on screen.
glm::vec4 CardOf(LevelView& v) {
  engine::Node* side = v.topGO->activeInHierarchy() ? v.topGO.get() : v.botGO.get();
  glm::vec2 lo(1e9f), hi(-1e9f);
  std::vector<engine::Node*> pieces{&v.passedIndicator->node()};
  for (size_t i = 0; i < side->childCount(); ++i) pieces.push_back(side->child(i));
  for (engine::Node* piece : pieces) {
    if (!piece->activeInHierarchy()) continue;
    const glm::vec4 r = piece->GetComponent<engine::UiRect>()->WorldRect();
    lo = glm::min(lo, glm::vec2(r.x, r.y));
    hi = glm::max(hi, glm::vec2(r.x + r.z, r.y + r.w));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A new player taps the padlock of a reward far down the path: the map opens on level 1, then
// glides to the level that wins it and shows its whole card, at every window shape; the padlock
// of the next reward glides on from level 1 again.
TEST_F(LevelMapTest, ThePadlockGlidesToTheLevelItNamesAndShowsItsWholeCard) {
  const glm::ivec2 shapes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {1080, 1080}, {720, 1280}, {1080, 2340}};
  const std::pair<CharacterType, int> rewards[] = {
      {CharacterType::Pink, 7}, {CharacterType::Gold, 12}, {CharacterType::Computer, 45}};
  for (const glm::ivec2 shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
    TearDown();
    SetUp();
    Build(true, shape.x, shape.y);
    Enter("Cute");
    for (const auto& [kind, level] : rewards) {
      SCOPED_TRACE("level " + std::to_string(level));
      Tap(MemberName(kind));  // its padlock on the pad
      Frames(2);
      ASSERT_TRUE(Shown("LevelMap"));
      ASSERT_EQ(Map().MarkedReward(), kind);
      const glm::vec4 path = PathRect();
      EXPECT_NEAR(ScrollX(), 0.0f, 1e-4f) << "it opens on the current level, the first";
      EXPECT_GT(ViewX(1), path.x);
      Seconds(2.0);
      LevelView& named = View(level);
      ASSERT_TRUE(Active(named.rewardMarkTop.get()) || Active(named.rewardMarkBot.get())) << "the card is marked";
      // Over a whole beat of the highlight's pulse, at its largest too.
      const float units = static_cast<float>(std::min(shape.x, shape.y)) / 720.0f;
      for (int frame = 0; frame < 75; frame += 3) {
        const glm::vec4 card = CardOf(named);
        ASSERT_GT(card.z, 150.0f * units);
        ASSERT_GE(card.x, path.x) << "the card's left edge is in view";
        ASSERT_LE(card.x + card.z, path.x + path.z) << "the card's right edge is in view";
        ASSERT_GE(card.y, path.y) << "the card's bottom is in view";
        ASSERT_LE(card.y + card.w, path.y + path.w) << "the card's top is in view";
        Frames(3);
      }
      EXPECT_GE(path.x, 0.0f);
      EXPECT_LE(path.x + path.z, static_cast<float>(shape.x) + 0.5f);
      EXPECT_LE(path.y + path.w, static_cast<float>(shape.y) + 0.5f);
      Tap("MapClose");
      ASSERT_FALSE(Shown("LevelMap"));
    }
  }
}

// Play leaves the stage for the sorting puzzle at the stored level and hides the map; close
// hides it and silences a preview that plays.
TEST_F(LevelMapTest, PlayLoadsTheSortingPuzzleAndCloseSilencesTheMap) {
  StoreLevel(2);
  Build();
  UseLevels(4, {{2, CharacterType::Purple}});
  OpenFromStage();
  Tap("Level2/Sound");
  ASSERT_TRUE(Playing(2));
  LevelView* view = &View(2);
  Tap("MapClose");
  EXPECT_FALSE(Shown("LevelMap"));
  EXPECT_FALSE(view->audioSource->isPlaying()) << "hiding the map ends its sounds";

  std::vector<GameModeType> loaded;
  ::Map::Instance()->OnLocationLoading().Subscribe([&loaded](GameModeType mode) { loaded.push_back(mode); });
  Tap("MapButton");
  Frames(2);
  Tap("MapPlay");
  Frames(1);
  EXPECT_FALSE(Shown("LevelMap"));
  EXPECT_EQ(loaded, std::vector<GameModeType>{GameModeType::Sorting});
  EXPECT_EQ(PlayMode::Get().LocationMode(), GameModeType::Sorting);
  EXPECT_FALSE(Shown("Pad")) << "the stage interface makes way for the puzzle";
  auto* manager = scene().FindObjectOfType<Scripts::Game::Sorting::LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CurrentLevel(), 2) << "the puzzle starts at the stored level";
  ASSERT_TRUE(Shown("LevelNumber"));
  EXPECT_EQ(Node("LevelNumber")->GetComponent<engine::Label>()->text, "Level 3");

  Tap("MapButton");
  Frames(2);
  EXPECT_TRUE(Shown("LevelMap")) << "the map opens from the puzzle too";
}

// The wheel glides the path on by about a level a notch and a drag flings it on; neither leaves
// the path's ends.
TEST_F(LevelMapTest, TheWheelAndADragScrollThePathWithInertia) {
  Build();
  OpenFromStage();
  ASSERT_FLOAT_EQ(ScrollX(), 0.0f);
  const glm::vec4 path = PathRect();
  const glm::vec2 middle(path.x + path.z * 0.5f, path.y + path.w * 0.5f);
  const float level1 = ViewX(1);
  rt().input().QueuePointerMove(middle);
  rt().input().QueueScroll({0.0f, -3.0f});
  Frames(1);
  const float afterOne = ViewX(1);
  EXPECT_LT(afterOne, level1) << "the path moves towards the later levels at once";
  Seconds(3.0);
  const float moved = level1 - ViewX(1);
  EXPECT_GT(moved, afterOne == level1 ? 0.0f : level1 - afterOne) << "and glides on";
  EXPECT_NEAR(moved, 3.0f * 190.0f * Scale(), 40.0f * Scale()) << "about one level a notch";

  const float before = ViewX(1);
  Drag(middle, middle - glm::vec2(300.0f, 0.0f), 4);
  const float released = ViewX(1);
  EXPECT_LT(released, before - 250.0f);
  Seconds(1.0);
  EXPECT_LT(ViewX(1), released - 50.0f) << "the fling goes on after the release";

  rt().input().QueueScroll({0.0f, 400.0f});
  Frames(1);
  Seconds(3.0);
  EXPECT_NEAR(ScrollX(), 0.0f, 1e-4f) << "back at the start, not past it";
}

// At every window shape the game runs in, the map's controls, the hint and the current level
// are on screen and apart.
TEST_F(LevelMapTest, TheMapFitsEveryWindowShape) {
  const glm::ivec2 shapes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {800, 600},
                               {900, 900},  {720, 1280}, {720, 1560}};
  for (const glm::ivec2 shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
    TearDown();
    SetUp();
    StoreLevel(6);
    Build(true, shape.x, shape.y);
    OpenFromStage();
    std::vector<glm::vec4> rects;
    for (const char* name : {"MapClose", "MapPlay", "HintPlate", "Level7"}) {
      engine::Node* node = Node(name);
      ASSERT_NE(node, nullptr) << name;
      const glm::vec4 r = node->GetComponent<engine::UiRect>()->WorldRect();
      EXPECT_GE(r.x, 0.0f) << name;
      EXPECT_GE(r.y, 0.0f) << name;
      EXPECT_LE(r.x + r.z, static_cast<float>(shape.x) + 0.5f) << name;
      EXPECT_LE(r.y + r.w, static_cast<float>(shape.y) + 0.5f) << name;
      rects.push_back(r);
    }
    for (size_t a = 0; a < rects.size(); ++a) {
      for (size_t b = a + 1; b < rects.size(); ++b) {
        const glm::vec4 p = rects[a], q = rects[b];
        const bool apart = p.x + p.z <= q.x || q.x + q.z <= p.x || p.y + p.w <= q.y || q.y + q.w <= p.y;
        EXPECT_TRUE(apart) << a << " and " << b << " overlap: " << p.x << "," << p.y << " " << p.z << "x" << p.w
                           << " and " << q.x << "," << q.y << " " << q.z << "x" << q.w;
      }
    }
  }
}

}  // namespace
}  // namespace scenetest

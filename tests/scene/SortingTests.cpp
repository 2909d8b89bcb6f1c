// The sorting puzzle in the shipped scene: containers, the hand and the drop catcher, the level
// manager's end of a level, the result window and its rewards, moves and undo, driven through
// the pointer at 60 frames per second.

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
#include "app/UiSounds.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "sorting/BoardMusic.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/Hand.h"
#include "sorting/LevelManager.h"
#include "sorting/LevelsConfig.h"
#include "sorting/Tibble.h"
#include "sorting/TibbleContainer.h"
#include "stage/GameModeButton.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace scenetest {
namespace {

using Scripts::Game::Sorting::BoardMusic;
using Scripts::Game::Sorting::Hand;
using Scripts::Game::Sorting::LevelManager;
using Scripts::Game::Sorting::Tibble;
using Scripts::Game::Sorting::TibbleContainer;
using Scripts::UI::LevelProgression::Configs::LevelData;
using Scripts::UI::LevelProgression::Configs::LevelsConfig;
using Kinds = std::vector<CharacterType>;

// One-letter names keep a board readable as a literal. A container is listed from the bottom up,
// so in {R, B, B} the last entry is the top and the two blues are the run that a drag takes.
constexpr auto R = CharacterType::Red;
constexpr auto B = CharacterType::Blue;
constexpr auto G = CharacterType::Green;
constexpr auto Y = CharacterType::Yellow;
constexpr auto P = CharacterType::Pink;
// Stands for two things in these tests: a gap in a container's starting content, and "no reward"
// as the default argument of Level below.
constexpr auto None = CharacterType::None;

// Builds one level as data. HasReward is derived from the reward, so the two fields can't disagree
// here; a test that edits a finished level has to set both itself. The containers come in by
// value, so moving them out leaves the caller's vectors intact.
LevelData Level(std::vector<Kinds> containers, CharacterType reward = None, int fewest = 0) {
  LevelData level;
  level.HasReward = reward != None;
  level.RewardCharacterType = reward;
  level.FewestMoves = fewest;
  for (auto& kinds : containers) level.ContainerData.push_back({std::move(kinds)});
  return level;
}

// Containers are addressed by index, and the index serves both the manager's list and the node
// name. A scene holds one set of levels, so a test with several cases calls TearDown and SetUp
// itself between them.
class SortingTest : public MainSceneFixture {
 protected:
  // Builds the scene, puts `levels` in place of the shipped list and enters the puzzle.
  void Play(std::vector<LevelData> levels, int stored = 0, glm::ivec2 window = {1280, 720}) {
    // The order of these steps matters: the scene is built first, then the level list and the
    // stored level are put in place, and the puzzle is entered last, so that the first board is
    // already made from them.
    Build(true, window.x, window.y);
    auto config = std::make_shared<LevelsConfig>();
    config->levelData = std::move(levels);
    ConfigsHolder::Instance()->levelsProgressionConfig = config;
    engine::Prefs::Get().SetInt(PreferenceKeys::SortingLevel, stored);
    Enter("Sorting");
  }
  // Dereferences the instance without a check, so it may be called only while the puzzle is
  // running. A test that leaves the puzzle must enter it again first.
  LevelManager& Manager() { return *LevelManager::Instance(); }
  // Looks the container up anew at each call, because a restart replaces the containers. A
  // reference kept from before a restart must not be used after it. A wrong index throws from at()
  // rather than reading past the end.
  TibbleContainer& Container(int i) { return *Manager().Containers().at(static_cast<std::size_t>(i)); }
  Kinds KindsOf(int i) { return Container(i).Kinds(); }
  std::string Name(int i) { return "Container" + std::to_string(i); }
  // One whole drag between two containers, with a frame afterwards for the drop to take effect. A
  // refused move looks the same from here, so callers check the contents themselves.
  void Move(int from, int to) {
    Drag(Point(Name(from)), Point(Name(to)));
    Frames(1);
  }
  // Presses on a container and drags away without releasing.
  void Lift(int from) {
    const glm::vec2 p = Point(Name(from));
    Press(p);
    // Four steps of 30 pixels with a frame after each, so the drag is seen as a movement and not
    // as a jump. The pointer ends 120 pixels above the container's point with the button still
    // down: the run stays in the hand until the test calls Release.
    for (int k = 1; k <= 4; ++k) {
      rt().input().QueuePointerMove(p + glm::vec2(0.0f, 30.0f * static_cast<float>(k)));
      Frames(1);
    }
  }
  // True if a single creature in the container is flashing, whichever slot it stands in. Creatures
  // in the hand belong to no container and are not looked at.
  bool AnyPinging(int i) {
    for (const auto& t : Container(i).Tibbles())
      if (t->ColorPinging()) return true;
    return false;
  }
  engine::Button* ButtonOf(const std::string& name) { return Node(name)->GetComponent<engine::Button>(); }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  int CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& line : runtime_->log().lines()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(SortingTest, ContainersFillBottomFirstSkippingNoneAndWearTheirKindsIcons) {
  Play({Level({{None, R, None, R}, {B, G, B}, {}})});
  EXPECT_FALSE(Shown("SongMessage")) << "no empty message plate over the board";
  ASSERT_EQ(Manager().Containers().size(), 3u);
  // The two gaps are dropped and the reds close up into slots 0 and 1, instead of keeping
  // positions 1 and 3 of the list.
  EXPECT_EQ(KindsOf(0), (Kinds{R, R}));
  const auto& slots = Container(0).tibblePoints;
  EXPECT_EQ(Container(0).Tibbles()[0]->node().worldPosition(), slots[0]->worldPosition());
  EXPECT_EQ(Container(0).Tibbles()[1]->node().worldPosition(), slots[1]->worldPosition());
  EXPECT_EQ(KindsOf(1), (Kinds{B, G, B}));
  EXPECT_TRUE(KindsOf(2).empty());
  const auto* row = Configuration::Data()->GetCharacterInfo(GameModeType::Cute, R);
  // The icon comes from the catalogue row of the Cute side, the side in force when the puzzle is
  // entered this way.
  EXPECT_EQ(Container(0).Tibbles()[0]->spriteRenderer->sprite, row->Icon());
  // The layout for three containers places them left to right.
  EXPECT_LT(Container(0).node().worldPosition().x, Container(1).node().worldPosition().x);
  EXPECT_LT(Container(1).node().worldPosition().x, Container(2).node().worldPosition().x);
}

TEST_F(SortingTest, ADragLiftsTheWholeTopRunIntoTheHand) {
  Play({Level({{R, B, B}, {}, {Y, P}})});
  Lift(0);
  Hand& hand = *Hand::Instance();
  EXPECT_TRUE(hand.IsDragging);
  ASSERT_TRUE(hand.HasTibbles());
  EXPECT_EQ(hand.Tibbles()->size(), 2u);
  // The run leaves the container's list as soon as it is lifted, not when it lands. While it is
  // carried, its creatures are found through the hand.
  EXPECT_EQ(KindsOf(0), (Kinds{R}));
  EXPECT_TRUE(Manager().audioSource->isPlaying()) << "the carried kind's sound loops";
  Release(Point(Name(1)));
  EXPECT_EQ(KindsOf(1), (Kinds{B, B}));
  EXPECT_FALSE(Manager().audioSource->isPlaying());
  EXPECT_FALSE(hand.IsDragging);
}

// Contents of containers 0 and 1 before and after a single move from 0 to 1. A false ping doesn't
// mean that the run landed: a full target refuses it without a flash.
struct DropCase {
  const char* name;
  Kinds source, target;
  Kinds sourceAfter, targetAfter;
  bool ping;
};

TEST_F(SortingTest, ARunLandsWholeOnlyOnAnEmptyContainerOrItsOwnKindAndWhereItFits) {
  // A container holds four. Two blues on {G, B} make exactly four and land; on {G, R, B} they
  // would make five, so both go back although the kind matches: a run is not split to fill the
  // room that is left.
  const DropCase cases[] = {
      {"same kind, fits", {R, B, B}, {G, B}, {R}, {G, B, B, B}, false},
      {"too many for the room", {R, B, B}, {G, R, B}, {R, B, B}, {G, R, B}, true},
      {"other kind, no room", {R, B, B}, {R, R, R}, {R, B, B}, {R, R, R}, true},
      {"other kind, would fit", {R, B, B}, {R}, {R, B, B}, {R}, true},
      {"onto an empty container", {R, B, B}, {}, {R}, {B, B}, false},
      {"onto a full container", {G, B}, {R, R, R, R}, {G, B}, {R, R, R, R}, false},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mixed third container keeps the level running. With two containers, a single ready one
    // would already be all but one, and the case with a full target would meet the condition for
    // the level's end.
    Play({Level({c.source, c.target, {Y, P}})});
    Move(0, 1);
    EXPECT_EQ(KindsOf(0), c.sourceAfter);
    EXPECT_EQ(KindsOf(1), c.targetAfter);
    EXPECT_EQ(AnyPinging(1), c.ping) << "the target's top flashes when it refuses the run";
    EXPECT_EQ(AnyPinging(0), c.ping) << "and so does the run sent home";
    EXPECT_FALSE(Hand::Instance()->IsDragging);
    // What the containers show is what the level's board holds.
    for (int i : {0, 1, 2}) {
      // The board keeps kinds as plain integers, apart from the creatures on screen. Comparing the
      // two after refused moves as well shows that a run sent home is put back in both.
      std::vector<int> shown;
      for (CharacterType kind : KindsOf(i)) shown.push_back(static_cast<int>(kind));
      EXPECT_EQ(Manager().Board().StackOf(i), shown) << "container " << i;
    }
    // The creatures stand in their slots again.
    for (int i : {0, 1}) {
      // Positions are compared exactly, one frame after the release, so neither a landing nor a
      // return may still be gliding towards its slot by then.
      const auto& tibbles = Container(i).Tibbles();
      for (std::size_t k = 0; k < tibbles.size(); ++k)
        EXPECT_EQ(tibbles[k]->node().worldPosition(), Container(i).tibblePoints[k]->worldPosition());
    }
    // GoogleTest runs SetUp and TearDown once per test, so each case renews the scene by hand. The
    // SetUp after the last case is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(SortingTest, AFullContainerLoopsItsKindsSoundAndRefusesDragsAndDrops) {
  Play({Level({{B, R, R, R}, {R}, {Y, P}})});
  Move(0, 1);
  EXPECT_EQ(KindsOf(1), (Kinds{R, R, R, R}));
  TibbleContainer& full = Container(1);
  EXPECT_TRUE(full.IsFull());
  // The container on screen and the board behind it each have their own idea of full; both must
  // agree, as the first decides what is shown and heard.
  EXPECT_TRUE(Manager().Board().IsFull(1));
  const auto* red = Configuration::Data()->GetCharacterInfo(GameModeType::Cute, R);
  EXPECT_TRUE(full.audioSource->isPlaying());
  EXPECT_TRUE(full.audioSource->loop());
  EXPECT_EQ(full.audioSource->clip(), red->Sound());
  EXPECT_TRUE(full.fullGlow->activeSelf());
  // One of three is ready, as [B] and [Y, P] are not. That is one short of ending the level, so
  // the drag below is refused because the container is full and not because the level is over.
  EXPECT_EQ(Manager().ReadyContainersCount(), 1);
  // A drag started on it lifts nothing; a drag on an empty container neither.
  Lift(1);
  EXPECT_FALSE(Hand::Instance()->IsDragging);
  // The pointer is let go over another container, so a run lifted by mistake would show up as a
  // change in one of the two lists checked next.
  Release(Point(Name(2)));
  EXPECT_EQ(KindsOf(1), (Kinds{R, R, R, R}));
  EXPECT_EQ(KindsOf(2), (Kinds{Y, P}));
}

TEST_F(SortingTest, AReleaseOutsideEveryContainerSendsTheRunBackToItsSlots) {
  Play({Level({{Y, R, R, R}, {B}, {Y, P}})});
  // The slot positions are noted before the lift. The yellow creature stays in slot 0, so the reds
  // belong in slots 1 to 3 and homes[k - 1] is the place for creature k.
  const std::vector<glm::vec3> homes = {Container(0).tibblePoints[1]->worldPosition(),
                                        Container(0).tibblePoints[2]->worldPosition(),
                                        Container(0).tibblePoints[3]->worldPosition()};
  Lift(0);
  EXPECT_EQ(KindsOf(0), (Kinds{Y}));
  Release({640.0f, 60.0f});  // the meadow below the board: the drop catcher
  EXPECT_EQ(KindsOf(0), (Kinds{Y, R, R, R}));
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(Container(0).Tibbles()[k]->node().worldPosition(), homes[k - 1]);
  EXPECT_FALSE(Hand::Instance()->HasTibbles());
  EXPECT_FALSE(Hand::Instance()->IsDragging);
  EXPECT_FALSE(Manager().audioSource->isPlaying());
  // The interface lets the pointer through only while creatures are carried.
  for (const auto& image : ConfigsHolder::Instance()->blockRaycastImages) EXPECT_TRUE(image->raycastTarget);
  // And the next drag starts as usual.
  Move(0, 1);
  // Red on blue is refused, so the contents alone would look the same if no drag had started at
  // all. The flash on the target proves that the run was lifted and dropped.
  EXPECT_EQ(KindsOf(0), (Kinds{Y, R, R, R}));
  EXPECT_EQ(AnyPinging(1), true);
}

TEST_F(SortingTest, AReleaseOverAButtonOrTheOwnContainerStillSendsTheRunHome) {
  Play({Level({{Y, R, R}, {B}, {}})});
  Lift(0);
  // With these images out of the way, the pointer can reach the containers behind them during a
  // drag. The test above checks that they take the pointer again afterwards.
  for (const auto& image : ConfigsHolder::Instance()->blockRaycastImages) EXPECT_FALSE(image->raycastTarget);
  Release(Point("UndoButton"));  // takes clicks, not drops
  EXPECT_EQ(KindsOf(0), (Kinds{Y, R, R}));
  EXPECT_FALSE(Hand::Instance()->IsDragging);
  // Over its own container: the top left behind is of another kind, so it flashes and goes back.
  Lift(0);
  Release(Point(Name(0)));
  EXPECT_EQ(KindsOf(0), (Kinds{Y, R, R}));
  EXPECT_TRUE(AnyPinging(0));
  // Forty frames are two thirds of a second, which gives the flash time to run out before the next
  // drag.
  Frames(40);
  // A run that emptied its container is simply put back, without a move counted.
  Lift(1);
  Release(Point(Name(1)));
  EXPECT_EQ(KindsOf(1), (Kinds{B}));
  EXPECT_FALSE(AnyPinging(1));
  // Covers all three releases in this test: a run that comes home by whatever way leaves the
  // counter alone.
  EXPECT_EQ(Manager().Moves(), 0);
}

TEST_F(SortingTest, AColourPingIsNotRestartedAndEndsWithTheOldColour) {
  Play({Level({{Y, R}, {B}, {}})});
  Tibble& top = *Container(0).Tibbles().back();
  const glm::vec4 before = top.spriteRenderer->color;
  // Half a second is 30 frames at this rate. The test samples the colour at frame 15, halfway
  // through, when it has visibly left its starting value.
  top.ColorPing({1, 0, 0, 1}, 0.5f);
  Frames(15);
  const glm::vec4 midway = top.spriteRenderer->color;
  top.ColorPing({0, 0, 1, 1}, 0.5f);
  Frames(1);
  // The red ping has no blue in it and pulls the blue channel down, so a value still below the
  // start shows that red remains in charge.
  EXPECT_LT(top.spriteRenderer->color.b, before.b) << "the second ping is dropped";
  EXPECT_NE(midway, before);
  // This makes 36 frames since the first ping, which is past its 30. Had the second ping restarted
  // the clock at frame 15, it would run until frame 45 and the creature would still be flashing
  // here.
  Frames(20);
  EXPECT_FALSE(top.ColorPinging());
  EXPECT_EQ(top.spriteRenderer->color, before);
}

TEST_F(SortingTest, TheLevelEndsWhenAllContainersButOneAreReadyCountingEmptyOnes) {
  // Three containers: filling one leaves the others [] (ready) and [Y, Y, B] (not): 2 of 3.
  Play({Level({{R, R, R}, {R}, {Y, Y, B}}), Level({{R, R, R}, {R}, {Y, Y}, {B, B}})});
  // The lone red completes [R, R, R, R] and leaves its own container empty. Both count as ready,
  // which is one less than the three containers, so the end starts with this move.
  Move(1, 0);
  EXPECT_EQ(Manager().ReadyContainersCount(), 2);
  EXPECT_TRUE(Manager().LevelEnding());
  EXPECT_FALSE(ButtonOf("RestartLevelButton")->interactable);
  EXPECT_FALSE(ButtonOf("SettingsButton")->interactable);
  // Four containers with two unsorted: 2 of 4 ready is not enough.
  TearDown();
  SetUp();
  Play({Level({{R, R, R}, {R}, {Y, Y}, {B, B}})});
  Move(1, 0);
  // The same count as in the first half gives the opposite answer: four containers need three
  // ready ones. The limit follows the size of the board and is not a fixed number.
  EXPECT_EQ(Manager().ReadyContainersCount(), 2);
  EXPECT_FALSE(Manager().LevelEnding());
}

TEST_F(SortingTest, TheLevelEndBouncesSingsFadesAndOpensTheResultAfterSixPointThreeSeconds) {
  Play({Level({{R, R, R}, {R}, {Y, Y, B}})});
  Move(1, 0);
  TibbleContainer& full = Container(0);
  Tibble& creature = *full.Tibbles().front();
  // The resting height is read right after the landing, before the bounce begins. Read any later,
  // it would be a point of the bounce, and both height checks below would compare with the wrong
  // value.
  const float rest = creature.node().worldPosition().y;
  // The waits in this test add up: 0.6 s here, then 5.1, 5.8 and 6.4 s after the landing. Changing
  // one of them shifts all the later samples.
  Seconds(0.3 + 0.25 + 0.05);
  EXPECT_GT(creature.node().worldPosition().y, rest + 0.5f) << "the creatures bounce";
  Seconds(4.5);  // 5.1 s after the landing: the song still plays
  EXPECT_TRUE(full.audioSource->isPlaying());
  Seconds(0.7);  // 5.8 s: fading
  EXPECT_LT(full.audioSource->volume(), 1.0f);
  EXPECT_FALSE(Shown("LevelComplete"));
  Seconds(0.6);  // 6.4 s
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_FALSE(full.audioSource->isPlaying());
  EXPECT_FLOAT_EQ(full.audioSource->volume(), 1.0f) << "ready for the next time it plays";
  // A bounce is one half up and one half down, so after an even number of halves the creature is
  // back where it started. The tolerance allows for rounding in the movement.
  EXPECT_NEAR(creature.node().worldPosition().y, rest, 1e-3f) << "an even number of half-bounces";
}

TEST_F(SortingTest, BounceCountIsRoundedHalfToEvenAndMadeEven) {
  // The rows are consistent with 2 * (song + drop) / delay, which gives 12, 5, 2.5 and 3.5. The
  // odd 5 goes up to 6; 2.5 rounds to the even 2, where rounding half up would give 3 and then 4;
  // 3.5 rounds to 4. The function is static, so no puzzle needs to be entered.
  const struct {
    float song, drop, delay;
    int loops;
  } cases[] = {{5, 1, 1, 12}, {4, 1, 2, 6}, {4, 1, 4, 2}, {6, 1, 4, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelManager::BounceLoops(c.song, c.drop, c.delay), c.loops) << c.song << " " << c.drop << " " << c.delay;
}

TEST_F(SortingTest, TheHintShowsOnTheFirstLevelOnlyAlsoWhenAStoredLevelPastTheEndPlaysIt) {
  const std::vector<LevelData> levels = {Level({{R, R, R}, {R}, {}}), Level({{B, B, B}, {B}, {}})};
  // The list has two levels, so 1 is the last valid index and 2 is the first one past the end. The
  // hint goes by the level that is played, which is why stored values 2 and 12 show it too.
  const struct {
    int stored;
    int level;
    bool hint;
  } cases[] = {{0, 0, true}, {1, 1, false}, {2, 0, true}, {12, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Play(levels, c.stored);
    EXPECT_EQ(Manager().CurrentLevel(), c.level);
    EXPECT_EQ(Shown("TutorText"), c.hint);
    // Levels are stored and compared from 0 but shown to the player from 1.
    EXPECT_EQ(Node("LevelNumber")->GetComponent<engine::Label>()->text, "Level " + std::to_string(c.level + 1));
    EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::SortingLevel), c.stored) << "reading never rewrites it";
    TearDown();
    SetUp();
  }
}

TEST_F(SortingTest, RestartBuildsTheLevelAgainFromItsStartingContent) {
  Play({Level({{Y, R, R}, {B}, {}})});
  Move(0, 2);
  EXPECT_EQ(KindsOf(2), (Kinds{R, R}));
  // Kept only as an address to compare with. The restart destroys the node, so the pointer must
  // not be dereferenced afterwards.
  engine::Node* before = &Container(0).node();
  Tap("RestartLevelButton");
  Frames(1);
  EXPECT_EQ(KindsOf(0), (Kinds{Y, R, R}));
  EXPECT_EQ(KindsOf(1), (Kinds{B}));
  EXPECT_TRUE(KindsOf(2).empty());
  EXPECT_NE(&Container(0).node(), before);
  EXPECT_EQ(Manager().Moves(), 0);
  // The search includes inactive objects, so containers of the old board that were merely hidden
  // would be counted and make the number larger than 3.
  EXPECT_EQ(scene().FindObjectsOfType<TibbleContainer>(true).size(), 3u) << "the previous build is gone";
}

TEST_F(SortingTest, UndoTakesMovesBackOneAtATimeExactlyAndNeverTouchesProgress) {
  // Five containers need four ready ones. The first two moves give one and then two, so undo is
  // still allowed, and the yellow move at the end brings it to four: two full containers and two
  // empty ones.
  Play({Level({{B, R, R}, {R, R}, {B, B}, {Y, Y, Y}, {Y}}, None, 3)});
  // Pointers to the two reds that the first move carries away. Comparing them after the undo shows
  // that the same creatures are moved back; a rebuilt container with equal kinds would fail.
  const std::vector<Tibble*> start = {Container(0).Tibbles()[1].get(), Container(0).Tibbles()[2].get()};
  EXPECT_FALSE(Manager().Undo()) << "nothing to take back at the start";
  Move(0, 1);  // [B] [R R R R]: full, sounding
  Move(2, 0);  // [B B B] [R R R R] [] [Y Y Y] [Y]
  EXPECT_EQ(Manager().Moves(), 2);
  EXPECT_EQ(Node("MovesText")->GetComponent<engine::Label>()->text, "Moves: 2  (fewest 3)");
  EXPECT_TRUE(Container(1).audioSource->isPlaying());
  // The latest move goes first: the two blues return to container 2, while the reds stay in
  // container 1 until the second tap.
  Tap("UndoButton");
  EXPECT_EQ(KindsOf(0), (Kinds{B}));
  EXPECT_EQ(KindsOf(2), (Kinds{B, B}));
  EXPECT_EQ(Manager().Moves(), 1);
  Tap("UndoButton");
  EXPECT_EQ(KindsOf(0), (Kinds{B, R, R}));
  EXPECT_EQ(KindsOf(1), (Kinds{R, R}));
  EXPECT_EQ(Container(0).Tibbles()[1].get(), start[0]) << "the very creatures, in their order";
  EXPECT_EQ(Container(0).Tibbles()[2].get(), start[1]);
  EXPECT_EQ(Container(0).Tibbles()[2]->node().worldPosition(), Container(0).tibblePoints[2]->worldPosition());
  EXPECT_FALSE(Container(1).audioSource->isPlaying()) << "no longer full, no longer singing";
  EXPECT_FALSE(Container(1).fullGlow->activeSelf());
  // Both moves are taken back and nothing is left to undo, so the button is locked again.
  EXPECT_FALSE(ButtonOf("UndoButton")->interactable);
  // Played again to the end: undo is refused once the level has ended, and progress is the
  // result window's alone.
  Move(0, 1);
  Move(2, 0);
  Move(4, 3);
  EXPECT_TRUE(Manager().LevelEnding());
  EXPECT_FALSE(Manager().Undo());
  // With a single level in the list, the level after the last is the first again, so the stored
  // number is 0 both before and after this win.
  EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::SortingLevel), 0);
}

TEST_F(SortingTest, WinningARewardLevelUnlocksTheRewardOnBothSidesAndAdvancesTheLevel) {
  std::vector<LevelData> levels;
  // The reward sits in the middle of ten levels, at index 4, so that a win can advance to 5
  // without wrapping round.
  for (int i = 0; i < 10; ++i) levels.push_back(Level({{R, R, R}, {R}, {B, Y}}, i == 4 ? CharacterType::Gold : None));
  Play(levels, 4);
  SoundPadItem* gold = nullptr;
  // The pad is not on screen during the puzzle, so its items are searched for with the inactive
  // ones included.
  for (auto* item : scene().FindObjectsOfType<SoundPadItem>(true))
    if (item->CharacterType() == CharacterType::Gold) gold = item;
  ASSERT_NE(gold, nullptr);
  Move(1, 0);
  // The result opens about 6.3 s after the winning move; 6.5 s is just past that. The other tests
  // that wait for the result use the same figure.
  Seconds(6.5);
  ASSERT_TRUE(Shown("LevelComplete"));
  EXPECT_TRUE(Shown("EarnedText"));
  EXPECT_TRUE(Shown("EarnedTibble"));
  EXPECT_FALSE(Shown("GetOnLevelText"));
  EXPECT_FALSE(Shown("GetOnLevelTibble"));
  EXPECT_TRUE(gold->Unlocked());
  auto& prefs = engine::Prefs::Get();
  // Each side keeps its own unlock under its own key, so one reward writes two preferences.
  // Reading one of them says nothing about the other.
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::CharacterUnlocked(GameModeType::Cute, CharacterType::Gold)), 1);
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::CharacterUnlocked(GameModeType::Scary, CharacterType::Gold)), 1);
  EXPECT_EQ(prefs.GetInt(PreferenceKeys::SortingLevel), 5);
  // The events, in order: the unlock for each side, then the level.
  const auto& lines = runtime_->log().lines();
  // Other log lines may stand between these events. Filtering keeps the order in which they were
  // logged, which is what the indexed checks below rely on.
  std::vector<std::string> events;
  for (const auto& line : lines)
    if (line.find("[Analytics] >> character_unlocked") != std::string::npos ||
        line.find("[Analytics] >> sorting_complete") != std::string::npos)
      events.push_back(line);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[0].find("{\"Gold\":\"Cute\"}"), std::string::npos);
  EXPECT_NE(events[1].find("{\"Gold\":\"Scary\"}"), std::string::npos);
  // The event carries the index of the level that was won, 4, and not the 5 that is stored by
  // then.
  EXPECT_NE(events[2].find("{\"4\":\"None\"}"), std::string::npos);
  auto* sound = Node("LevelCompleteSound")->GetComponent<engine::AudioPlayer>();
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(sound->loop());
  EXPECT_EQ(sound->clip(), Configuration::Data()->GetCharacterInfo(GameModeType::Cute, CharacterType::Gold)->Sound());
  Tap("NextLevelButton");
  Frames(1);
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_FALSE(sound->isPlaying());
  // The button loads the level whose number the win has already stored.
  EXPECT_EQ(Manager().CurrentLevel(), 5);
}

TEST_F(SortingTest, ALevelWithoutARewardNamesTheLevelAndIconOfTheNextReward) {
  std::vector<LevelData> levels = {Level({{R, R, R}, {R}, {B, Y}}), Level({{R, R, R}, {R}, {B, Y}}),
                                   Level({{R, R, R}, {R}, {B, Y}}, CharacterType::Sun)};
  Play(levels, 0);
  Move(1, 0);
  Seconds(6.5);
  EXPECT_FALSE(Shown("EarnedText"));
  // The reward is at index 2, which the player sees as level 3. The search starts after the level
  // just won and passes over index 1, which has no reward.
  EXPECT_EQ(Node("GetOnLevelText")->GetComponent<engine::Label>()->text, "You can get a new Tibbla  \non level 3");
  EXPECT_EQ(Node("GetOnLevelTibble")->GetComponent<engine::UiImage>()->sprite,
            Configuration::Data()->GetCharacterInfo(GameModeType::Cute, CharacterType::Sun)->Icon());
  // One move takes the singular; the counter's text during play is a different label.
  EXPECT_EQ(Node("ResultMovesText")->GetComponent<engine::Label>()->text, "Solved in 1 move");
  EXPECT_EQ(CountLogged("[Analytics] >> character_unlocked"), 0);
}

TEST_F(SortingTest, TheInLevelPanelNamesTheNextReward) {
  // Five equal levels, with rewards then placed at indexes 1 and 3. Flag and kind are both set by
  // hand, because these levels were made without a reward.
  std::vector<LevelData> levels(5, Level({{R, R, R}, {R}, {B, Y}}));
  levels[1].HasReward = true;
  levels[1].RewardCharacterType = CharacterType::Tree;
  levels[3].HasReward = true;
  levels[3].RewardCharacterType = CharacterType::Sun;
  // From index 1 the current level is itself the rewarded one. From 2 the next is index 3, shown
  // as level 4. From 4 nothing lies ahead, and the panel hides rather than going round to the
  // reward at index 1.
  const struct {
    int stored;
    const char* text;
    bool shown;
  } cases[] = {{1, "Complete current level to get a new Tibbla!", true},
               {2, "Complete level 4 to get a new Tibbla!", true},
               {4, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Play(levels, c.stored);
    EXPECT_EQ(Shown("NextReward"), c.shown);
    // The label is read only when its panel is on screen; the empty text in the last row is never
    // compared.
    if (c.shown) {
      EXPECT_EQ(Node("NextRewardHint")->GetComponent<engine::Label>()->text, c.text);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(SortingTest, ARecordRewardUnlocksInSilenceAndTheLastLevelWrapsToTheFirst) {
  Play({Level({{B, B, B}, {B}, {Y, P}}), Level({{R, R, R}, {R}, {B, Y}}, CharacterType::Record3)}, 1);
  Move(1, 0);
  Seconds(6.5);
  ASSERT_TRUE(Shown("LevelComplete"));
  // The sound stays off for this reward, unlike for Gold above, yet the unlock is stored all the
  // same.
  EXPECT_FALSE(Node("LevelCompleteSound")->GetComponent<engine::AudioPlayer>()->isPlaying());
  EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::CharacterUnlocked(GameModeType::Scary, CharacterType::Record3)),
            1);
  EXPECT_EQ(engine::Prefs::Get().GetInt(PreferenceKeys::SortingLevel), 0);
  Tap("NextLevelButton");
  Frames(1);
  EXPECT_EQ(Manager().CurrentLevel(), 0);
  // The two levels differ in their first container, so the blues prove that level 0 was really
  // built and not just numbered.
  EXPECT_EQ(KindsOf(0), (Kinds{B, B, B}));
}

TEST_F(SortingTest, TheSwitchRecoloursCreaturesInContainersAndInTheHandAndRestartsFullSounds) {
  Play({Level({{B, R, R, R}, {R}, {Y, G}})});
  Move(0, 1);
  // Leaves the board with creatures in all the places that the switch has to reach: one standing
  // in container 0, a full and sounding container 1, and a green one in the hand.
  Lift(2);
  // Clicked from code because the pointer is busy: it is still holding the green creature, and a
  // tap would end the drag.
  GameModeButton::Instance()->Click();
  Frames(1);
  const auto& catalogue = *Configuration::Data();
  EXPECT_EQ(Container(0).Tibbles()[0]->spriteRenderer->sprite,
            catalogue.GetCharacterInfo(GameModeType::Scary, B)->Icon());
  EXPECT_EQ(Hand::Instance()->Tibbles()->front()->spriteRenderer->sprite,
            catalogue.GetCharacterInfo(GameModeType::Scary, G)->Icon());
  // The full container must change to the other side's clip and go on playing, not fall silent
  // because its clip was replaced.
  EXPECT_EQ(Container(1).audioSource->clip(), catalogue.GetCharacterInfo(GameModeType::Scary, R)->Sound());
  EXPECT_TRUE(Container(1).audioSource->isPlaying());
  EXPECT_EQ(Map::Instance()->CurrentLocation()->Mode(), GameModeType::Sorting) << "no location load in the puzzle";
  // Puts the creature back, so the scene isn't taken down in the middle of a drag.
  Release(Point(Name(2)));
}

TEST_F(SortingTest, TheMenuButtonLeadsToTheStageWhereTheRewardIsUnlocked) {
  Play({Level({{R, R, R}, {R}, {B, Y}}, CharacterType::Pink)});
  Move(1, 0);
  Seconds(6.5);
  Tap("MenuButton");
  Frames(2);
  EXPECT_FALSE(Shown("LevelComplete"));
  // Stops the test here if no stage was loaded, since the next line dereferences the location.
  ASSERT_NE(Map::Instance()->CurrentLocation(), nullptr);
  EXPECT_EQ(Map::Instance()->CurrentLocation()->Mode(), GameModeType::Cute);
  EXPECT_TRUE(Shown("Pad"));
  EXPECT_FALSE(Shown("SortingHud"));
  SoundPadItem* pink = scene().FindNode("Pad/Pink")->GetComponent<SoundPadItem>();
  // The item's state and its visible lock are checked separately, as one could change without the
  // other.
  EXPECT_TRUE(pink->Unlocked());
  EXPECT_FALSE(pink->_lockedPanel->activeSelf());
  // The level's end locks this button, so leaving by the menu has to release it; otherwise the
  // player would be stuck without settings on the stage.
  EXPECT_TRUE(ButtonOf("SettingsButton")->interactable) << "the stage's settings button works again";
  // Two modes are in play at once: the location on the map is now Cute, while the mode chosen in
  // the menu is still the puzzle.
  EXPECT_EQ(PlayMode::Get().MenuMode(), GameModeType::Sorting) << "the menu mode stays";
}

// The reward camera draws the whole scene, with a shadow pass of its own, into the reward
// pictures, which only the puzzle shows: on a stage (and in the menu) the stage's camera is the
// only one that draws.
TEST_F(SortingTest, TheRewardCameraDrawsOnlyInThePuzzle) {
  // Lists the cameras that are active at the moment of the call, so it has to be called again
  // after each change of place. The suffix marks a camera that draws into a texture instead of the
  // window.
  auto drawing = [&] {
    std::vector<std::string> names;
    for (engine::Camera* camera : scene().FindObjectsOfType<engine::Camera>(true))
      if (camera->isActiveAndEnabled())
        names.push_back(camera->node().name() + (camera->targetTexture ? " (texture)" : ""));
    return names;
  };
  // Must match the form that the lambda above gives to a name, suffix included.
  const std::string reward = "RewardCamera (texture)";
  auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  // Done step by step instead of through Play, because the cameras have to be looked at in the
  // menu before the puzzle is entered.
  Build();
  Frames(2);
  EXPECT_FALSE(has(drawing(), reward)) << "in the menu";
  auto config = std::make_shared<LevelsConfig>();
  config->levelData = {Level({{R, R, R}, {R}, {B, Y}}, CharacterType::Pink)};
  ConfigsHolder::Instance()->levelsProgressionConfig = config;
  Enter("Sorting");
  Frames(2);
  EXPECT_TRUE(has(drawing(), reward)) << "in the puzzle";
  Move(1, 0);
  Seconds(6.5);
  ASSERT_TRUE(Shown("LevelComplete"));
  EXPECT_TRUE(has(drawing(), reward)) << "at the level's result";
  Tap("MenuButton");
  Frames(2);
  ASSERT_EQ(Map::Instance()->CurrentLocation()->Mode(), GameModeType::Cute);
  const std::vector<std::string> stage = drawing();
  ASSERT_EQ(stage.size(), 1u) << "on the stage, only the stage's camera draws";
  // The one remaining camera must draw to the window. A count of one alone would also accept a
  // texture camera left on by itself.
  EXPECT_EQ(stage.front().find("(texture)"), std::string::npos) << stage.front();
}

TEST_F(SortingTest, LeavingDuringTheLevelEndKeepsTheWin) {
  // By the house, and by the map's Play, a second after the winning move.
  for (const char* way : {"HomeButton", "MapButton"}) {
    SCOPED_TRACE(way);
    Play({Level({{B, Y}, {R}, {Y, B}}), Level({{R, R, R}, {R}, {B, Y}}, CharacterType::Pink), Level({{Y}, {B}, {}})},
         1);
    // Red on red makes one full and one empty container beside [B, Y], two of three ready, so this
    // is the winning move of the rewarded level at index 1.
    Move(1, 0);
    Seconds(1.0);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    ASSERT_TRUE(Manager().LevelEnding());
    EXPECT_FALSE(Shown("LevelComplete")) << "the result is still to come";
    // Read one second after the move, with the result still more than five seconds away: the win
    // has to be stored before the player gets the chance to leave.
    auto& prefs = engine::Prefs::Get();
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::SortingLevel), 2) << "counted at the winning move";
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::CharacterUnlocked(GameModeType::Cute, CharacterType::Pink)), 1);
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::CharacterUnlocked(GameModeType::Scary, CharacterType::Pink)), 1);
    Tap(way);
    Frames(2);
    if (std::string(way) == "MapButton") {
      Tap("MapPlay");
      Frames(2);
    }
    // Well past the moment when the result would have opened. Anything left running from the
    // abandoned level would show itself or count the win a second time.
    Seconds(7.0);
    EXPECT_FALSE(Shown("LevelComplete")) << "no result over whatever the player went to";
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::SortingLevel), 2) << "the win stays counted once";
    EXPECT_EQ(CountLogged("[Analytics] >> sorting_complete"), 1);
    // Two lines for one reward: one for the Cute side and one for the Scary side.
    EXPECT_EQ(CountLogged("[Analytics] >> character_unlocked"), 2);
    // The manager is asked only on this way, because the house leads out of the puzzle and
    // Manager() needs it running.
    if (std::string(way) == "MapButton") {
      EXPECT_EQ(Manager().CurrentLevel(), 2) << "the map's Play starts the next level";
    }
    for (SoundPadItem* item : scene().FindObjectsOfType<SoundPadItem>(true))
      if (item->CharacterType() == CharacterType::Pink) {
        EXPECT_TRUE(item->Unlocked());
      }
    TearDown();
    SetUp();
  }
}

TEST_F(SortingTest, TheBoardsBackingPlaysOnlyWhileNoCreatureSings) {
  // Four containers, so that filling one does not end the level.
  Play({Level({{B, R, R, R}, {R}, {Y, P}, {P, Y}})});
  ASSERT_TRUE(UiSounds::Enabled());
  engine::Node* musicNode = Node("BoardMusic");
  ASSERT_NE(musicNode, nullptr);
  auto* music = musicNode->GetComponent<BoardMusic>();
  ASSERT_NE(music, nullptr);
  // The music needs time to rise to its full level, so the test waits 2.5 s both here and after
  // the run is put back.
  Seconds(2.5);
  EXPECT_FLOAT_EQ(music->Level(), BoardMusic::kVolume) << "faded in on the quiet board";
  ASSERT_NE(music->Player(), nullptr);
  EXPECT_TRUE(music->Player()->isPlaying());
  Lift(2);
  // Much shorter than the wait for the rise: the music has to be gone within 0.3 s of the lift, so
  // that the two don't sound together.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(music->Level(), 0.0f) << "a carried run sings its kind's sound";
  Release(Point(Name(2)));
  Seconds(2.5);
  EXPECT_FLOAT_EQ(music->Level(), BoardMusic::kVolume) << "back once the run is home";
  Move(0, 1);  // [R R R R]: the container loops Red's sound
  Seconds(3.0);
  EXPECT_FLOAT_EQ(music->Level(), 0.0f) << "silent while a full container sings";
  // At the end of the fade the player is stopped, not left running at zero volume.
  EXPECT_FALSE(music->Player()->isPlaying());
}

// Screen rectangles (x0, y0, x1, y1), in pixels.
using Box = glm::vec4;

// The comparisons are strict, so boxes that merely share an edge don't overlap: spans 0 to 10 and
// 10 to 20 fail at 10 < 10.
bool Overlap(const Box& a, const Box& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// On every window shape the containers stand whole on screen, clear of every piece of the
// puzzle's interface, each wide enough for a finger; a portrait window gets rows that fill its
// width, and a wide one a long row rather than small containers in two. The puzzle entered from
// the stage's map has the cute/scary switch at the top centre: the level plate makes way for it.
TEST_F(SortingTest, TheBoardIsFramedForEveryWindowShapeClearOfTheInterface) {
  const glm::ivec2 windows[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {1080, 1080}, {720, 1280}, {1080, 2340}};
  // ModeSwitch must stay last. The boxes are collected in this order, and the check on the level
  // plate takes the last box for the switch.
  const char* interface[] = {"NextReward",     "LevelPlate", "TutorText", "RestartLevelButton", "UndoButton",
                             "SettingsButton", "HomeButton", "MapButton", "ModeSwitch"};
  for (const bool fromStage : {false, true}) {
    for (int count : {3, 6, 9, 10}) {
      // The remaining containers are empty. That costs nothing here, as the test measures places
      // and sizes and makes no move.
      std::vector<Kinds> containers(static_cast<std::size_t>(count));  // two kinds in the first two
      containers[0] = {R, B};
      containers[1] = {B, R};
      for (glm::ivec2 window : windows) {
        SCOPED_TRACE(testing::Message() << count << " containers at " << window.x << "x" << window.y
                                        << (fromStage ? " from the stage's map" : " from the menu"));
        // Three containers on the first level, under its hint; the bigger boards on a later level.
        Play({Level({{R, B}, {B, R}, {}}), Level(containers)}, count == 3 ? 0 : 1, window);
        if (fromStage) {
          // Goes out to the menu, into a stage and from its map back to the puzzle. Entering
          // straight from the menu would not bring up the switch that this half of the cases is
          // about.
          Tap("HomeButton");
          Frames(5);
          Enter("Music");
          Tap("MapButton");
          Frames(30);
          Tap("MapPlay");
          ASSERT_EQ(Map::Instance()->CurrentLocation()->Mode(), GameModeType::Sorting);
          ASSERT_TRUE(Shown("ModeSwitch"));
        }
        Frames(2);
        // The shorter side of the window counts as 720 units: 1280x720 gives 1 pixel per unit and
        // 1080x2340 gives 1.5. The finger width of 56 units below is then 56 and 84 pixels.
        const float unit = static_cast<float>(std::min(window.x, window.y)) / 720.0f;  // pixels per canvas unit
        const engine::Camera& camera = *engine::Camera::Main();
        std::vector<std::pair<std::string, Box>> interfaceBoxes;
        for (const char* name : interface) {
          // Hidden pieces can't cover anything, so they are left out; the hint, for one, is
          // missing on the later level.
          if (!Shown(name)) continue;
          // The rectangle comes as a corner with width and height, while Box wants two corners,
          // hence the sums.
          const glm::vec4 r = Node(name)->GetComponent<engine::UiRect>()->WorldRect();
          interfaceBoxes.emplace_back(name, Box{r.x, r.y, r.x + r.z, r.y + r.w});
        }
        // Guards the loop below: with few or no boxes collected, the overlap checks would pass
        // without testing anything.
        ASSERT_GE(interfaceBoxes.size(), 6u);
        if (fromStage) {
          const auto plate = std::find_if(interfaceBoxes.begin(), interfaceBoxes.end(),
                                          [](const auto& piece) { return piece.first == "LevelPlate"; });
          ASSERT_NE(plate, interfaceBoxes.end());
          EXPECT_FALSE(Overlap(plate->second, interfaceBoxes.back().second)) << "the level plate under the switch";
        }
        // Starting values far outside any window, so that the first container replaces both.
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < count; ++i) {
          const glm::vec3 at = Container(i).node().worldPosition();
          // Half the width and half the height of a container in world units, around its centre:
          // 11 by 31.8 in all. The two opposite corners are projected to get its box in pixels.
          const glm::vec3 lo = camera.WorldToScreenPoint(at - glm::vec3(5.5f, 15.9f, 0.0f));
          const glm::vec3 hi = camera.WorldToScreenPoint(at + glm::vec3(5.5f, 15.9f, 0.0f));
          const Box box{lo.x, lo.y, hi.x, hi.y};
          EXPECT_GE(box.x, 0.0f) << "container " << i;
          EXPECT_GE(box.y, 0.0f) << "container " << i;
          EXPECT_LE(box.z, static_cast<float>(window.x)) << "container " << i;
          EXPECT_LE(box.w, static_cast<float>(window.y)) << "container " << i;
          for (const auto& [name, piece] : interfaceBoxes)
            EXPECT_FALSE(Overlap(box, piece)) << "container " << i << " under " << name;
          EXPECT_GE((box.z - box.x) / unit, 56.0f) << "container " << i << " is too narrow for a finger";
          left = std::min(left, box.x);
          right = std::max(right, box.z);
        }
        if (window.y > window.x) {
          // For a window 720 pixels wide, three containers have to span at least 612 pixels and
          // the larger boards at least 396. The span runs from the leftmost edge to the rightmost
          // over all rows.
          EXPECT_GE(right - left, (count == 3 ? 0.85f : 0.55f) * static_cast<float>(window.x))
              << "the rows fill the portrait width";
        }
        TearDown();
        SetUp();
      }
    }
  }
  // Six containers in a 16:9 window: one long row of larger containers, not the two rows of three.
  Play({Level({{R, B}, {B, R}, {}, {}, {}, {}})});
  Frames(2);
  // The first and the last container share one height, which rules out a second row.
  EXPECT_EQ(Container(0).node().worldPosition().y, Container(5).node().worldPosition().y);
}

// The window may change shape during a level: the containers stand anew, with their creatures.
TEST_F(SortingTest, TheBoardStandsAnewWhenTheWindowChangesShape) {
  Play({Level({{R, B}, {B, R}, {}, {}, {}, {}})});
  Frames(2);
  EXPECT_EQ(Container(0).node().worldPosition().y, Container(3).node().worldPosition().y) << "one row";
  // The same window turned on its side while the level is running. The frames after it give the
  // board time to notice the new size and lay itself out.
  rt().screen().SetSize(720, 1280);
  Frames(3);
  // World height grows upwards, so container 3 standing lower means that it now begins the second
  // row.
  EXPECT_GT(Container(0).node().worldPosition().y, Container(3).node().worldPosition().y) << "two rows";
  for (int i : {0, 1}) {
    // The creatures have to move along with their slots; compared with the new slot positions, one
    // left at its old place would fail.
    const auto& tibbles = Container(i).Tibbles();
    for (std::size_t k = 0; k < tibbles.size(); ++k)
      EXPECT_EQ(tibbles[k]->node().worldPosition(), Container(i).tibblePoints[k]->worldPosition());
  }
  // A move still lands where the player sees the container.
  Move(0, 2);
  EXPECT_EQ(KindsOf(2), (Kinds{B}));
}

// The puzzle teaches itself with its first level's hint: the stage's tutorial, about the pad,
// waits for the first stage instead.
TEST_F(SortingTest, ThePuzzleLeavesTheStagesTutorialForTheFirstStage) {
  // The only test that builds the scene with false, and the only one that expects the stage's
  // tutorial. It also plays the shipped level list, as it puts no other in place.
  Build(false);
  Enter("Sorting");
  Frames(2);
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_TRUE(Shown("TutorText"));
  Tap("HomeButton");
  Frames(5);
  Enter("Music");
  Frames(2);
  // Shown now because the visit to the puzzle did not use it up.
  EXPECT_TRUE(Shown("Tutorial"));
}

}  // namespace
}  // namespace scenetest

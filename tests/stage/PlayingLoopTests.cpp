/*
 * Steps a headless stage frame by frame to check when bars begin, which characters dance or wait,
 * and how a restart clears the cells. A test builds the scene, puts pad items into cells, then
 * advances the clock with Frames, Seconds or UntilBarStart and reads the state back. A new bar is
 * recognised by a change in the location's bar count, so a start is timed to the frame that
 * noticed it and the limits allow for a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "stage/RestartButton.h"
#include "stage/StageFixture.h"
#include "stage/WaitingCue.h"

namespace stagetest {
namespace {

// One step of UntilBarStart and the usual tolerance. The restart test also turns frame counts into
// seconds with it, so it has to match the step that Frames takes.
constexpr float kFrame = 1.0f / 60.0f;

class PlayingLoopTest : public StageFixture {
 protected:
  engine::Animator* AnimatorOf(const CharacterCell* cell) const {
    return cell->CurrentCharacter()->node().GetComponentInChildren<engine::Animator>(true);
  }
  bool Dancing(const CharacterCell* cell) const {
    const engine::Animator* a = AnimatorOf(cell);
    return a->enabled() && a->currentState() == "Play";
  }
  double Now() { return rt().time().time(); }
  // Runs frames of `dt` seconds until the next bar start; returns the time of that frame.
  double UntilBarStart(int maxFrames = 600) {
    // 600 frames are 10 s here, more than the longest bar of 6 s.
    return UntilBarStartWith([] { return kFrame; }, maxFrames);
  }
  // Asks next for a delta once per frame, so a random source gives uneven frames. Giving up after
  // maxFrames keeps a stage without bars from looping forever.
  template <class NextDelta>
  double UntilBarStartWith(NextDelta next, int maxFrames = 2000) {
    const int bars = location()->BarCount();
    for (int i = 0; i < maxFrames; ++i) {
      const float dt = next();
      rt().Step(dt, rt().time().realtimeSinceStartup() + dt);
      if (location()->BarCount() != bars) return Now();
    }
    ADD_FAILURE() << "no bar start";
    return Now();
  }
};

struct BarCase {
  GameModeType menuMode;
  bool scary;
  float bar;
};

TEST_F(PlayingLoopTest, BarsLastTheLengthOfTheModePlusAtMostAFrame) {
  // The cute loops last 4.8 s, the scary ones 6 s; Creative sings 5-s takes.
  const std::vector<BarCase> cases = {{GameModeType::Cute, false, 4.8f},
                                      {GameModeType::Music, false, 4.8f},
                                      {GameModeType::Creative, false, 5.0f},
                                      {GameModeType::Music, true, 6.0f},
                                      {GameModeType::Scary, true, 6.0f}};
  for (const BarCase& c : cases) {
    SCOPED_TRACE(MemberName(c.menuMode) + (c.scary ? " scary" : " cute"));
    // Each case gets a new runtime. BuildPad only appends to items, so without the clear items[0]
    // would still point into the scene just torn down.
    TearDown();
    items.clear();
    spawnedTemplates.clear();
    SetUp();
    BuildScene({{CharacterType::Orange}}, c.menuMode);
    // Clicks only while the switch still reports cute, so a stage that opened scary stays scary.
    if (c.scary && button->IsCuteMode()) {
      button->Click();
      Frames(1);
    }
    EXPECT_FLOAT_EQ(GameplayLocation::MUSIC_SQUARE_LENGTH(), c.bar);
    Cell(0)->SetCharacter(items[0]);
    std::vector<double> starts{UntilBarStart()};
    for (int bar = 0; bar < 3; ++bar) starts.push_back(UntilBarStart());
    // Four starts give three lengths. At 60 fps a 4.8 s bar is 288 whole frames, and a start
    // noticed one frame late still passes at 4.817 s.
    for (size_t i = 1; i < starts.size(); ++i) {
      const double length = starts[i] - starts[i - 1];
      EXPECT_GE(length, c.bar - 1e-4);
      EXPECT_LE(length, c.bar + kFrame + 1e-4);
    }
  }
}

TEST_F(PlayingLoopTest, BarKStartsKBarsAfterTheFirstAtAnyFrameRate) {
  struct ClockCase {
    const char* name;
    std::function<float()> next;
    float longest;
  };
  std::mt19937 random(7);
  std::uniform_real_distribution<float> uneven(0.008f, 0.050f);
  const std::vector<ClockCase> clocks = {{"36 fps (bars of 172.8 frames)", [] { return 1.0f / 36.0f; }, 1.0f / 36.0f},
                                         {"24 fps", [] { return 1.0f / 24.0f; }, 1.0f / 24.0f},
                                         {"frames of 8 to 50 ms", [&] { return uneven(random); }, 0.050f}};
  for (const ClockCase& c : clocks) {
    SCOPED_TRACE(c.name);
    TearDown();
    items.clear();
    spawnedTemplates.clear();
    SetUp();
    BuildScene({{CharacterType::Orange}}, GameModeType::Cute);
    Cell(0)->SetCharacter(items[0]);
    const double first = UntilBarStartWith(c.next);
    const int64_t firstSample = location()->BarStartSample();
    for (int bar = 1; bar <= 12; ++bar) {
      // Measures from the first start rather than the previous one, so small delays add up and
      // show. At 36 fps, rounding each bar of 172.8 frames up to 173 would lose 0.2 frame a bar
      // and break the limit by bar 6.
      const double late = UntilBarStartWith(c.next) - first - bar * 4.8;
      EXPECT_GE(late, -1e-3) << "bar " << bar;
      EXPECT_LE(late, c.longest + 1e-3) << "bar " << bar << " started late by more than a frame";
      // On the audio clock the bar is exact, whatever frame noticed it.
      EXPECT_EQ(location()->BarStartSample() - firstSample, bar * int64_t{211680}) << "bar " << bar;
    }
  }
}

TEST_F(PlayingLoopTest, TheFirstCharacterPlaysAtOnceAndALaterOneWaitsForTheNextBarWithACue) {
  BuildScene({{CharacterType::Orange}, {CharacterType::Red}});
  EXPECT_EQ(location()->CurrentMusicTime(), 0.0f) << "an empty stage runs no bar";
  Cell(0)->SetCharacter(items[0]);
  EXPECT_FALSE(AnimatorOf(Cell(0))->enabled()) << "still until its first bar start";
  Frames(1);
  const double first = Now();
  EXPECT_TRUE(Dancing(Cell(0))) << "the first character on an empty stage plays in the same frame";
  EXPECT_FALSE(Cell(0)->node().GetComponent<WaitingCue>()->Waiting());

  Seconds(2.0);
  Cell(3)->SetCharacter(items[1]);
  Frames(1);
  auto* cue = Cell(3)->node().GetComponent<WaitingCue>();
  EXPECT_FALSE(AnimatorOf(Cell(3))->enabled()) << "the second stands still during the bar";
  EXPECT_TRUE(cue->Waiting());
  EXPECT_TRUE(cue->_ring->activeSelf()) << "its cell shows that it waits";
  Seconds(1.0);
  EXPECT_NE(cue->_ring->localScale(), glm::vec3(1.0f)) << "the ring pulses";

  const double next = UntilBarStart();
  EXPECT_NEAR(next - first, 4.8, kFrame + 1e-4);
  EXPECT_TRUE(Dancing(Cell(3)));
  EXPECT_FLOAT_EQ(AnimatorOf(Cell(0))->normalizedTime(), AnimatorOf(Cell(3))->normalizedTime())
      << "both restart their dance together";
  EXPECT_FALSE(cue->Waiting());
  EXPECT_FALSE(cue->_ring->activeSelf());
}

TEST_F(PlayingLoopTest, RestartDropsEveryCellInTurnAndBringsThemBackEmpty) {
  BuildScene({{CharacterType::Orange}, {CharacterType::Red}});
  Cell(0)->SetCharacter(items[0]);
  items[0]->UseItem();
  Cell(3)->SetCharacter(items[1]);
  items[1]->UseItem();
  Frames(2);
  const size_t n = location()->Cells().size();
  ASSERT_GE(n, 5u);
  location()->Restart();
  EXPECT_TRUE(location()->Characters().empty()) << "the list empties at the call";

  // -1 marks an event not seen yet; each slot is written once, at its first sighting.
  std::vector<double> fall(n, -1), back(n, -1), emptied(n, -1);
  float lowest = 0.0f;
  // With eight cells the last one starts at 0.7 s and is back at 1.3 s, inside these 1.5 s.
  for (int frame = 1; frame <= 90; ++frame) {
    Frames(1);
    const double t = frame * static_cast<double>(kFrame);
    for (size_t i = 0; i < n; ++i) {
      const float y = Cell(static_cast<int>(i))->node().localPosition().y;
      lowest = std::min(lowest, y);
      if (fall[i] < 0 && y < 0.0f) fall[i] = t;
      // A cell waiting for its turn also stands at 0, so a return counts only after a fall was
      // seen.
      if (fall[i] >= 0 && back[i] < 0 && y == 0.0f) back[i] = t;
      if (emptied[i] < 0 && !Cell(static_cast<int>(i))->CurrentCharacter()) emptied[i] = t;
    }
  }
  EXPECT_FLOAT_EQ(lowest, -4.5f);
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    // Cells start 0.1 s apart and take 0.6 s down and up: cell 3 leaves at 0.3 s and is back near
    // 0.9 s.
    const double start = 0.1 * static_cast<double>(i);
    EXPECT_NEAR(fall[i], start + kFrame, kFrame + 1e-4);
    EXPECT_GE(back[i], start + 0.6 - kFrame - 1e-4);
    EXPECT_LE(back[i], start + 0.6 + 2 * kFrame + 1e-4);
  }
  // Only these two held characters; the others read as empty from the first frame. The character
  // goes when the fall ends, 0.3 s after its cell starts, so cell 3 empties near 0.6 s.
  for (size_t i : {size_t{0}, size_t{3}}) {
    const double start = 0.1 * static_cast<double>(i);
    EXPECT_GE(emptied[i], start + 0.3 - kFrame - 1e-4) << "cell " << i;
    EXPECT_LE(emptied[i], start + 0.3 + kFrame + 1e-4) << "cell " << i;
  }
  EXPECT_FALSE(items[0]->Used()) << "a cleared cell gives its item back";
  EXPECT_FALSE(items[1]->Used());
}

TEST_F(PlayingLoopTest, RestartOnAnEmptyStageMovesNothing) {
  BuildScene({{CharacterType::Orange}});
  location()->Restart();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (CharacterCell* cell : location()->Cells()) ASSERT_EQ(cell->node().localPosition().y, 0.0f);
  }
}

TEST_F(PlayingLoopTest, ACharacterDroppedOnAFallingCellGoesWhenThatFallCompletes) {
  BuildScene({{CharacterType::Orange}, {CharacterType::Red}});
  Cell(0)->SetCharacter(items[0]);
  Frames(1);
  location()->Restart();
  Frames(6);  // 0.1 s: cell 5 has not started to fall
  Cell(5)->SetCharacter(items[1]);
  Seconds(0.6);  // cell 5 falls from 0.5 s to 0.8 s
  EXPECT_NE(Cell(5)->CurrentCharacter(), nullptr);
  // 0.1 + 0.6 + 0.15 s puts this at 0.85 s, just past the end of the fall; the check above ran at
  // 0.7 s, during it.
  Seconds(0.15);
  EXPECT_EQ(Cell(5)->CurrentCharacter(), nullptr);
  EXPECT_TRUE(location()->Characters().empty());
}

TEST_F(PlayingLoopTest, TheRestartButtonFillsWithTheBarAndEmptiesWithTheStage) {
  BuildScene({{CharacterType::Orange}});
  engine::Node* buttonNode = scene().CreateNode("Restart");
  auto& fill = buttonNode->AddComponent<engine::UiImage>();
  auto& restart = buttonNode->AddComponent<RestartButton>();
  restart._playingProgress = &fill;
  Frames(1);
  EXPECT_EQ(fill.fillAmount, 0.0f);
  Cell(0)->SetCharacter(items[0]);
  Seconds(2.4);
  EXPECT_NEAR(fill.fillAmount, 0.5f, 0.01f);
  // One frame is 1/288 of the bar, about 0.0035, so the fill may trail the music by no more than a
  // frame.
  EXPECT_NEAR(fill.fillAmount, location()->CurrentMusicTime() / 4.8f, 0.004f);
  PressAt(CellPoint(0));  // a tap clears the cell during this frame
  EXPECT_EQ(Cell(0)->CurrentCharacter(), nullptr);
  ReleaseAt(CellPoint(0));
  EXPECT_EQ(fill.fillAmount, 0.0f) << "the last character gone mid-bar: the fill drops in the next frame";
  Cell(0)->SetCharacter(items[0]);
  Seconds(1.0);
  restart.Restart();
  EXPECT_TRUE(location()->Characters().empty());
  Frames(1);
  EXPECT_EQ(fill.fillAmount, 0.0f);
}

}  // namespace
}  // namespace stagetest

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "support/HeadlessFixture.h"

namespace {

class Counter : public engine::Component {
 public:
  int steps = 0;
  bool finished = false;
  uint64_t endFrame = 0;
  bool flag = false;

  engine::Routine WaitSeconds(double s) {
    ++steps;
    co_await engine::Seconds(s);
    finished = true;
    endFrame = engine::Runtime::Get().time().frameCount();
  }
  engine::Routine EveryFrame() {
    for (;;) {
      ++steps;
      co_await engine::NextFrame();
    }
  }
  engine::Routine Inner() {
    co_await engine::NextFrame();
    ++steps;
  }
  engine::Routine Outer() {
    co_await Inner();
    co_await Inner();
    finished = true;
  }
  engine::Routine WaitFlag() {
    co_await engine::Until([this] { return flag; });
    finished = true;
  }
};

class RoutineTest : public testkit::HeadlessFixture {
 protected:
  Counter& Make() { return scene().CreateNode("n")->AddComponent<Counter>(); }
};

TEST_F(RoutineTest, TenthOfASecondAtSixtyFpsIsSixFrames) {
  Counter& c = Make();
  Frames(1);
  const uint64_t startFrame = rt().time().frameCount();
  c.StartRoutine(c.WaitSeconds(0.1));
  EXPECT_EQ(c.steps, 1) << "a routine runs to its first wait at once";
  Frames(5);
  EXPECT_FALSE(c.finished);
  Frames(1);
  EXPECT_TRUE(c.finished);
  EXPECT_EQ(c.endFrame - startFrame, 6u);
}

TEST_F(RoutineTest, ScaledTimeStretchesSecondsButNotRealtime) {
  Counter& c = Make();
  rt().time().SetTimeScale(0.5f);
  c.StartRoutine(c.WaitSeconds(0.1));
  Frames(6);
  EXPECT_FALSE(c.finished);
  Frames(6);
  EXPECT_TRUE(c.finished);
}

TEST_F(RoutineTest, StopsWhenOwnerDisabledDestroyedOrStopped) {
  Counter& a = Make();
  a.StartRoutine(a.EveryFrame());
  Frames(3);
  EXPECT_EQ(a.steps, 4);
  a.node().SetActive(false);
  a.node().SetActive(true);
  Frames(3);
  EXPECT_EQ(a.steps, 4) << "deactivating the node ended the routine";

  Counter& b = Make();
  auto handle = b.StartRoutine(b.EveryFrame());
  b.StopRoutine(handle);
  Frames(2);
  EXPECT_EQ(b.steps, 1);

  Counter& c = Make();
  c.StartRoutine(c.EveryFrame());
  engine::Destroy(&c.node());
  Frames(3);
  EXPECT_EQ(rt().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
  Counter& c = Make();
  c.StartRoutine(c.Outer());
  Frames(1);
  EXPECT_EQ(c.steps, 1);
  EXPECT_FALSE(c.finished);
  Frames(1);
  EXPECT_EQ(c.steps, 2);
  EXPECT_TRUE(c.finished);
}

TEST_F(RoutineTest, UntilIsTestedOncePerFrame) {
  Counter& c = Make();
  c.StartRoutine(c.WaitFlag());
  Frames(3);
  EXPECT_FALSE(c.finished);
  c.flag = true;
  Frames(1);
  EXPECT_TRUE(c.finished);
}

}  // namespace

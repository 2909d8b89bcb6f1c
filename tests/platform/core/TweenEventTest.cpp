#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

class TweenTest : public testkit::HeadlessFixture {};

TEST_F(TweenTest, DelayThenMoveAndCompleteOnTime) {
  Node* n = scene().CreateNode("n");
  int completed = 0;
  engine::tweens::LocalMoveY(*n, -4.5f, 0.3f).SetDelay(0.1f).OnComplete([&] { ++completed; });
  Frames(6);
  EXPECT_NEAR(n->localPosition().y, 0.0f, 1e-4) << "still in its delay";
  Frames(17);
  EXPECT_LT(n->localPosition().y, 0.0f);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(n->localPosition().y, -4.5f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, YoyoLoopsReturnToTheStart) {
  Node* n = scene().CreateNode("n");
  bool done = false;
  engine::tweens::LocalMoveX(*n, 1.0f, 0.5f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::Linear)
      .OnComplete([&] { done = true; });
  Frames(30);
  EXPECT_NEAR(n->localPosition().x, 1.0f, 1e-4);
  Frames(15);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 0.02);
  Frames(15);
  EXPECT_TRUE(done);
  EXPECT_NEAR(n->localPosition().x, 0.0f, 1e-5);
}

TEST_F(TweenTest, RestartLoopsJumpBack) {
  Node* n = scene().CreateNode("n");
  engine::tweens::LocalMoveX(*n, 1.0f, 0.5f).SetLoops(-1).SetEase(engine::Ease::Linear);
  Frames(45);
  EXPECT_NEAR(n->localPosition().x, 0.5f, 0.02);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutCallback) {
  Node* n = scene().CreateNode("n");
  bool called = false;
  engine::tweens::Scale(*n, 2.0f, 0.2f).OnComplete([&] { called = true; });
  Frames(2);
  engine::Destroy(n);
  Frames(30);
  EXPECT_FALSE(called);
  EXPECT_EQ(rt().tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  Node* n = scene().CreateNode("n");
  n->SetLocalRotation(glm::angleAxis(glm::radians(170.0f), glm::vec3(0, 1, 0)));
  engine::tweens::LocalRotate(*n, glm::angleAxis(glm::radians(-170.0f), glm::vec3(0, 1, 0)), 1.0f)
      .SetEase(engine::Ease::Linear);
  Frames(30);
  const float angle = glm::degrees(glm::angle(n->localRotation()));
  EXPECT_NEAR(angle, 180.0f, 1.0f) << "went through 180, not through 0";
}

TEST_F(TweenTest, ShakeEndsAtTheOriginalScale) {
  Node* n = scene().CreateNode("n");
  engine::tweens::ShakeScale(*n, 0.5f, glm::vec3(0.3f));
  Frames(10);
  EXPECT_NE(n->localScale().x, 1.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(n->localScale().x, 1.0f);
}

class Listener : public engine::Component {};

TEST_F(TweenTest, EventSkipsDestroyedListeners) {
  engine::Event<int> event;
  int sum = 0;
  Node* n = scene().CreateNode("n");
  auto& l = n->AddComponent<Listener>();
  event.Subscribe(l, [&](int v) { sum += v; });
  event.Subscribe([&](int v) { sum += 10 * v; });
  event.Invoke(1);
  EXPECT_EQ(sum, 11);
  engine::Destroy(n);
  Frames(1);
  event.Invoke(1);
  EXPECT_EQ(sum, 21);
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(TweenTest, PressAndReleaseInOneBatchSpanTwoFrames) {
  rt().input().QueuePointerDown({5, 5});
  rt().input().QueuePointerUp({5, 5});
  Frames(1);
  EXPECT_TRUE(rt().input().pointerDown());
  EXPECT_FALSE(rt().input().pointerUp());
  Frames(1);
  EXPECT_TRUE(rt().input().pointerUp());
  EXPECT_FALSE(rt().input().pointerHeld());
}

TEST_F(TweenTest, APressIsReportedWhereItHappenedEvenIfThePointerMovesOnInTheSameFrame) {
  rt().input().QueuePointerDown({10, 10});
  rt().input().QueuePointerMove({300, 300});
  Frames(1);
  EXPECT_TRUE(rt().input().pointerDown());
  EXPECT_EQ(rt().input().pointerPosition(), glm::vec2(10, 10));
  Frames(1);
  EXPECT_EQ(rt().input().pointerPosition(), glm::vec2(300, 300));
  EXPECT_TRUE(rt().input().pointerHeld());
}

}  // namespace

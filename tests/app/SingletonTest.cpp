/*
 * Checks that the instance lookup finds components on inactive nodes, prefers the latest created,
 * falls back to a survivor after destruction and finally yields null.
 */
#include <gtest/gtest.h>

#include "app/Singleton.h"
#include "support/HeadlessFixture.h"

namespace {

class Thing : public Singleton<Thing> {};

class SingletonTest : public testkit::HeadlessFixture {};

TEST_F(SingletonTest, FindsTheComponentOnANeverActiveNode) {
  engine::Node* n = scene().CreateNode("inactive");
  n->SetActive(false);
  auto& thing = n->AddComponent<Thing>();
  EXPECT_EQ(Thing::Instance(), &thing);
}

TEST_F(SingletonTest, LastCreatedWinsAndDestroyedOnesAreReplaced) {
  auto& first = scene().CreateNode("a")->AddComponent<Thing>();
  auto& second = scene().CreateNode("b")->AddComponent<Thing>();
  EXPECT_EQ(Thing::Instance(), &second);
  // The destroyed instance must not linger: after the frame, the lookup has to find the older
  // component instead.
  engine::Destroy(&second.node());
  Frames(1);
  EXPECT_EQ(Thing::Instance(), &first) << "searches again";
  engine::Destroy(&first.node());
  Frames(1);
  EXPECT_EQ(Thing::Instance(), nullptr);
}

}  // namespace

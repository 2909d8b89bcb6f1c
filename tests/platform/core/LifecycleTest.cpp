#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "support/HeadlessFixture.h"

namespace {

using engine::Node;

// Records every lifecycle call it receives into a shared journal.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { journal_.push_back(tag_ + ":Awake"); }
  void OnEnable() override { journal_.push_back(tag_ + ":OnEnable"); }
  void Start() override { journal_.push_back(tag_ + ":Start"); }
  void Update() override { journal_.push_back(tag_ + ":Update"); }
  void OnDisable() override { journal_.push_back(tag_ + ":OnDisable"); }
  void OnDestroy() override { journal_.push_back(tag_ + ":OnDestroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

class LifecycleTest : public testkit::HeadlessFixture {
 protected:
  std::vector<std::string> journal;
};

TEST_F(LifecycleTest, CallsRunInOrderAcrossFrames) {
  Node* n = scene().CreateNode("a");
  n->AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"}));
  journal.clear();
  engine::Destroy(n);
  EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

// Runs a function from its first Update.
class OnFirstUpdate : public engine::Component {
 public:
  explicit OnFirstUpdate(std::function<void()> act) : act_(std::move(act)) {}
  void Update() override {
    if (act_) std::exchange(act_, nullptr)();
  }

 private:
  std::function<void()> act_;
};

// What an Update does to the scene shows in the same pass as a pass over the components there
// were when it began: a component added waits for the next frame, one destroyed at once is not
// updated, a scene unloaded in the middle (which compacts the list) neither skips nor repeats the
// components that stay.
TEST_F(LifecycleTest, ChangesMadeDuringAnUpdatePassKeepEveryComponentUpdatedOnce) {
  Node* a = scene().CreateNode("a");
  Node* b = scene().CreateNode("b");
  Node* c = scene().CreateNode("c");
  Node* d = scene().CreateNode("d");
  c->MarkKeepOnSceneLoad();
  a->AddComponent<OnFirstUpdate>([&] {
    scene().DestroyImmediate(b);
    scene().UnloadAllExceptKept();  // destroys a and d, keeps c
    scene().CreateNode("new")->AddComponent<Recorder>(journal, "new");
  });
  b->AddComponent<Recorder>(journal, "b");
  c->AddComponent<Recorder>(journal, "c");
  d->AddComponent<Recorder>(journal, "d");
  journal.clear();
  Frames(1);  // the action runs in the first pass of Updates
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "c:Update"), 1) << ::testing::PrintToString(journal);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:Update"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "d:Update"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "new:Update"), 0) << "added during the pass";
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"new:Start", "c:Update", "new:Update"}));
}

TEST_F(LifecycleTest, BatchWakesComponentsOnlyWhenTheTreeIsComplete) {
  Node* parent = nullptr;
  {
    engine::CreationBatch batch(scene());
    parent = scene().CreateNode("parent");
    parent->AddComponent<Recorder>(journal, "parent");
    EXPECT_TRUE(journal.empty());
    scene().CreateNode("child", parent)->AddComponent<Recorder>(journal, "child");
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
  Node* n = scene().CreateNode("n");
  n->SetActive(false);
  auto& r = n->AddComponent<Recorder>(journal, "n");
  Frames(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(true), &r) << "search includes inactive nodes";
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(false), nullptr);
  n->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"n:Awake", "n:OnEnable"}));
  n->SetActive(false);
  EXPECT_EQ(journal.back(), "n:OnDisable");
}

TEST_F(LifecycleTest, ChildKeepsItsOwnInactiveFlagWhenParentToggles) {
  Node* parent = scene().CreateNode("p");
  Node* child = scene().CreateNode("c", parent);
  child->SetActive(false);
  child->AddComponent<Recorder>(journal, "c");
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyedNodeIsGoneAfterTheFrameAndRefsClear) {
  Node* n = scene().CreateNode("n");
  scene().CreateNode("kid", n);
  engine::Ref<Node> ref(n);
  engine::Destroy(n);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(scene().FindNode("kid"), n->child(0));
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene().FindNode("kid"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheNode) {
  Node* n = scene().CreateNode("n");
  auto& r = n->AddComponent<Recorder>(journal, "r");
  engine::Destroy(&r);
  Frames(1);
  EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "r:OnDestroy");
}

TEST_F(LifecycleTest, SiblingOrderAndSearchOrder) {
  Node* p = scene().CreateNode("p");
  Node* a = scene().CreateNode("a", p);
  Node* b = scene().CreateNode("b", p);
  Node* c = scene().CreateNode("c", p);
  a->SetAsLastSibling();
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(p->child(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(a->SiblingIndex(), 2);
  EXPECT_EQ(c->SiblingIndex(), 0);
  b->AddComponent<Recorder>(journal, "b");
  a->AddComponent<Recorder>(journal, "a");
  auto found = p->GetComponentsInChildren<Recorder>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(&found[0]->node(), b) << "depth first in sibling order";
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
  Node* a = scene().CreateNode("a");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale(glm::vec3(2.0f));
  Node* b = scene().CreateNode("b");
  b->SetLocalPosition({1, 2, 3});
  b->SetParent(a, true);
  const glm::vec3 w = b->worldPosition();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(b->localPosition().x, -4.5f, 1e-4);
  Node* c = scene().CreateNode("c");
  c->SetLocalPosition({1, 0, 0});
  c->SetParent(a, false);
  EXPECT_NEAR(c->worldPosition().x, 12.0f, 1e-4);
}

TEST_F(LifecycleTest, AllOfTypeFollowsAddsAndDestruction) {
  Node* a = scene().CreateNode("a");
  a->AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(scene().AllOfType<Recorder>().size(), 1u);
  Node* b = scene().CreateNode("b");
  b->SetActive(false);
  auto& late = b->AddComponent<Recorder>(journal, "b");
  auto all = scene().AllOfType<Recorder>();
  ASSERT_EQ(all.size(), 2u) << "components added after the first query join, inactive ones too";
  EXPECT_EQ(all[1], &late);
  engine::Destroy(a);
  Frames(1);
  all = scene().AllOfType<Recorder>();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], &late);
}

TEST_F(LifecycleTest, FindNodeByNameAndPath) {
  Node* menu = scene().CreateNode("Menu");
  scene().CreateNode("Cute", menu);
  Node* other = scene().CreateNode("Other");
  Node* hidden = scene().CreateNode("Cute", other);
  EXPECT_EQ(scene().FindNode("Other/Cute"), hidden);
  menu->SetActive(false);
  EXPECT_EQ(scene().FindNode("Cute"), hidden) << "inactive nodes are skipped";
}

}  // namespace

/*
 * Exercises interface helpers in a headless run: a fading group, a grid that sizes its cells, a
 * screen timeout, a pointer-following hand and scroll focusing. The shared fixture supplies a 1280
 * x 720 screen, an event system and a canvas, and the tests hang their nodes below that canvas.
 * Components do their work when created or during a frame, so most checks come after Frames or
 * Seconds. The scroll tests add a viewport with a long list and check positions against a formula
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/AdaptiveGrid.h"
#include "app/CanvasGroupFader.h"
#include "app/ScrollViewFocusFunctions.h"
#include "app/SleepTimeout.h"
#include "app/TutorialVideoHand.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "support/HeadlessFixture.h"

using engine::Node;
using engine::UiRect;

class PresentationUtilsTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Pixel expectations depend on this size; the scroll test's centre at y = 360 is half of 720.
    rt().screen().SetSize(1280, 720);
    rt().AddService(std::make_unique<engine::EventSystem>(rt()));
    canvasNode = scene().CreateNode("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
  }
  // Makes a rectangle centred in its parent, or in the canvas when the parent is null. Both
  // anchors coincide, so the size given is the actual size and does not stretch with the parent.
  UiRect& Rect(const std::string& name, Node* parent, glm::vec2 size) {
    Node* n = scene().CreateNode(name, parent ? parent : canvasNode);
    auto& r = n->AddComponent<UiRect>();
    r.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0, 0});
    return r;
  }
  Node* canvasNode = nullptr;
};

TEST_F(PresentationUtilsTest, FaderStartsHiddenAndFadesInOverItsDuration) {
  Node* panel = scene().CreateNode("Panel", canvasNode);
  auto& group = panel->AddComponent<engine::CanvasGroup>();
  auto& fader = panel->AddComponent<CanvasGroupFader>();
  fader.canvasGroup = &group;
  Frames(1);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);

  fader.FadeIn();
  // Counts frames until the group is opaque. The limit of 100 ends the loop if the fade stalls.
  // Frames last a sixtieth of a second, so about 60 steps means a default duration of one second.
  int steps = 1;
  float previous = group.alpha;
  while (group.alpha < 1.0f && steps < 100) {
    EXPECT_FALSE(group.interactable) << "at step " << steps;
    Frames(1);
    EXPECT_GT(group.alpha, previous);
    previous = group.alpha;
    ++steps;
  }
  EXPECT_NEAR(steps, 60, 1);
  EXPECT_EQ(group.alpha, 1.0f);
  // Interactivity is checked a frame after alpha reaches 1, because the loop only requires it to
  // stay off before that.
  Frames(1);
  EXPECT_TRUE(group.interactable);
  EXPECT_TRUE(group.blocksRaycasts);

  fader.FadeOut();
  EXPECT_TRUE(group.interactable);  // only the end of the fade changes interactivity
  Seconds(1.1);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(group.interactable);
  EXPECT_FALSE(group.blocksRaycasts);
}

TEST_F(PresentationUtilsTest, FadeFollowsGameTime) {
  Node* panel = scene().CreateNode("Panel", canvasNode);
  auto& group = panel->AddComponent<engine::CanvasGroup>();
  auto& fader = panel->AddComponent<CanvasGroupFader>();
  fader.canvasGroup = &group;
  fader.fadeDuration = 0.5f;
  Frames(1);
  rt().time().SetTimeScale(0.5f);
  fader.FadeIn();
  // At half speed, 0.5 s of running is 0.25 s of game time, half of the 0.5 s fade, so alpha is
  // near 0.5.
  Seconds(0.5);
  EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
  // The total is now 1.05 s, or 0.525 s of game time, just past the end of the fade.
  Seconds(0.55);
  EXPECT_EQ(group.alpha, 1.0f);
}

// One combination of the grid's switches and the cell size it must give in a 1000 x 600 rectangle
// with gaps of 10.
struct GridCase {
  bool fetchByX;
  bool squareSize;
  bool considerSpacings;
  glm::vec2 cell;
};

class AdaptiveGridTest : public PresentationUtilsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(AdaptiveGridTest, CellsFillTheRectangle) {
  const GridCase& c = GetParam();
  UiRect& r = Rect("Grid", nullptr, {1000, 600});
  auto& grid = r.node().AddComponent<engine::GridLayout>();
  grid.spacing = {10, 10};
  grid.padding = {7, 7, 7, 7};  // margins are not subtracted
  auto& adaptive = r.node().AddComponent<Code::UI::Utils::AdaptiveGrid>();
  adaptive.fetchByX = c.fetchByX;
  adaptive.squareSize = c.squareSize;
  adaptive.considerSpacings = c.considerSpacings;
  Frames(1);
  EXPECT_NEAR(grid.cellSize.x, c.cell.x, 0.01f);
  EXPECT_NEAR(grid.cellSize.y, c.cell.y, 0.01f);
}

// The numbers come from five columns and three rows. By width with gaps, (1000 - 4 * 10) / 5 =
// 192; by height, (600 - 2 * 10) / 3 = 193.333; by width without gaps, 1000 / 5 = 200. A square
// cell takes the chosen axis for both sides, while the non-square case uses each axis for its own
// side.
INSTANTIATE_TEST_SUITE_P(Cases, AdaptiveGridTest,
                         ::testing::Values(GridCase{true, true, true, {192, 192}},
                                           GridCase{false, true, true, {193.333f, 193.333f}},
                                           GridCase{true, false, true, {192, 193.333f}},
                                           GridCase{true, true, false, {200, 200}}));

TEST_F(PresentationUtilsTest, AdaptiveGridFollowsSizeChanges) {
  UiRect& r = Rect("Grid", nullptr, {1000, 600});
  auto& grid = r.node().AddComponent<engine::GridLayout>();
  auto& adaptive = r.node().AddComponent<Code::UI::Utils::AdaptiveGrid>();
  Frames(1);
  EXPECT_NEAR(grid.cellSize.x, 200, 0.01f);
  // Halving the width halves the cell: 1000 / 5 = 200 becomes 500 / 5 = 100. The component must
  // notice this by itself on the next frame, and its stored width and height must follow.
  r.SetSizeDelta({500, 600});
  Frames(1);
  EXPECT_NEAR(grid.cellSize.x, 100, 0.01f);
  EXPECT_NEAR(adaptive._width, 500, 0.01f);
  EXPECT_NEAR(adaptive._heith, 600, 0.01f);
}

TEST_F(PresentationUtilsTest, SleepTimeoutSetsTheScreenAtCreation) {
  Node* n = scene().CreateNode("Sleep");
  n->AddComponent<Scripts::Tools::SleepTimeout>();
  // No frame has run yet, so the value must be applied while the component is being created.
  EXPECT_EQ(rt().screen().sleepTimeout(), 600);
  {
    // The batch holds back the component's start until the scope closes. Without it the default
    // time would be applied before -1 is assigned, which is why the check stands after the closing
    // brace.
    engine::CreationBatch batch(scene());
    auto& never = scene().CreateNode("Never")->AddComponent<Scripts::Tools::SleepTimeout>();
    never.time = -1;
  }
  EXPECT_EQ(rt().screen().sleepTimeout(), -1);
}

namespace {

// The states "Play", "Pressed" and "Released"; with pressable, the bool "Pressed" picks between
// the last two.
void AddStates(engine::Animator& animator, bool pressable) {
  for (const char* name : {"Play", "Pressed", "Released"}) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.duration = 0.5f;
    animator.AddState(std::move(clip));
  }
  if (pressable) animator.AddBoolState({"Pressed", "Pressed", "Released", 0});
}

}  // namespace

TEST_F(PresentationUtilsTest, TutorialHandFollowsThePointerAndShowsPresses) {
  Node* handNode = scene().CreateNode("Hand", canvasNode);
  TutorialVideoHand* hand = nullptr;
  engine::Animator* wave = nullptr;
  UiRect* cursor = nullptr;
  {
    // Children, animators and references must all be in place before the hand starts, so
    // everything is created in one batch. The hand's own animator is not assigned here; the later
    // assertion shows that the hand finds it itself.
    engine::CreationBatch batch(scene());
    handNode->AddComponent<UiRect>();
    AddStates(handNode->AddComponent<engine::Animator>(), true);
    Node* waveNode = scene().CreateNode("Wave", handNode);
    wave = &waveNode->AddComponent<engine::Animator>();
    AddStates(*wave, false);
    cursor = &scene().CreateNode("Cursor", handNode)->AddComponent<UiRect>();
    hand = &handNode->AddComponent<TutorialVideoHand>();
    hand->_wave = wave;
    hand->_cursor = cursor;
  }
  EXPECT_EQ(TutorialVideoHand::Instance(), hand);
  EXPECT_TRUE(handNode->keepOnSceneLoad());
  ASSERT_TRUE(hand->_myAnimator);

  // Queued input is only seen by the next frame, so each pointer event is followed by Frames(1)
  // before anything is checked.
  rt().input().QueuePointerMove({300, 200});
  Frames(1);
  EXPECT_NEAR(cursor->node().worldPosition().x, 300, 0.01f);
  EXPECT_NEAR(cursor->node().worldPosition().y, 200, 0.01f);
  EXPECT_EQ(wave->currentState(), "");
  EXPECT_FALSE(hand->_myAnimator->GetBool("Pressed"));

  // The press lands at a new place without a move before it, so the cursor must follow presses as
  // well as moves.
  rt().input().QueuePointerDown({500, 400});
  Frames(1);
  EXPECT_TRUE(hand->_pressed);
  EXPECT_TRUE(hand->_myAnimator->GetBool("Pressed"));
  EXPECT_EQ(wave->currentState(), "Play");
  EXPECT_NEAR(cursor->node().worldPosition().x, 500, 0.01f);
  rt().input().QueuePointerUp({500, 400});
  Frames(1);
  EXPECT_FALSE(hand->_pressed);
  EXPECT_FALSE(hand->_myAnimator->GetBool("Pressed"));

  // A second hand made later removes itself; the first stays the instance.
  Node* second = scene().CreateNode("Hand2");
  second->AddComponent<TutorialVideoHand>();
  // Gives the removal of the second node a frame to complete.
  Frames(1);
  EXPECT_EQ(scene().FindNode("Hand2", true), nullptr);
  EXPECT_EQ(TutorialVideoHand::Instance(), hand);
}

class ScrollFocusTest : public PresentationUtilsTest {
 protected:
  // A vertical list: viewport 400 x 300, content 400 x 2000 anchored at the top, pivot top.
  void SetUp() override {
    PresentationUtilsTest::SetUp();
    UiRect& viewport = Rect("Viewport", nullptr, {400, 300});
    scroll = &viewport.node().AddComponent<engine::ScrollView>();
    content = &Rect("Content", &viewport.node(), {400, 2000});
    // Replaces the centred placing from Rect. The anchors span the viewport's width, so the
    // horizontal size is an offset from it: 0 means 400 wide, and -100 would mean 300.
    content->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 2000}, {0, 0});
    scroll->content = content;
    scroll->viewport = &viewport;
    scroll->horizontal = false;
    Frames(1);
  }
  // Adds a 100 x 100 item whose centre lies fromTop below the content's top edge. Focus points are
  // measured from the bottom, so Item(800) has its centre at 2000 - 800 = 1200.
  UiRect& Item(float fromTop) {
    UiRect& item = Rect("Item", &content->node(), {100, 100});
    item.Place({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {100, 100}, {0, -fromTop});
    return item;
  }
  engine::ScrollView* scroll = nullptr;
  UiRect* content = nullptr;
};

TEST_F(ScrollFocusTest, FocusPointFormulaAndUnscrolledAxis) {
  scroll->SetNormalizedPosition({0.3f, 1.0f});
  const glm::vec2 p = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, glm::vec2(200, 1000));
  // The position is the point less half the viewport, divided by the scrollable length: (1000 -
  // 150) / (2000 - 300) = 0.5. Position 1 is the top of the list and 0 the bottom.
  EXPECT_NEAR(p.y, (1000 - 150) / 1700.0f, 1e-5f);
  EXPECT_EQ(p.x, scroll->normalizedPosition().x);  // horizontal scrolling is off: kept
  // Scaled content: both the size and the point scale.
  content->node().SetLocalScale({2, 2, 1});
  const glm::vec2 q = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, glm::vec2(0, 500));
  // The scale doubles the point from 500 to 1000 and the content from 2000 to 4000, while the
  // viewport stays at 300, giving 850 / 3700, about 0.23.
  EXPECT_NEAR(q.y, (1000 - 150) / (4000 - 300.0f), 1e-5f);
}

TEST_F(ScrollFocusTest, ContentNarrowerThanTheViewportKeepsTheHorizontalValue) {
  scroll->horizontal = true;
  content->SetSizeDelta({-100, 2000});  // 300 wide in a 400 wide viewport
  const float before = scroll->normalizedPosition().x;
  const glm::vec2 p = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, glm::vec2(290, 1000));
  // The horizontal range would be 300 - 400 = -100, and the formula would give (290 - 200) / -100
  // = -0.9. With nothing to scroll, the old value has to stay even though the axis is switched on.
  EXPECT_EQ(p.x, before);
  EXPECT_NEAR(p.y, (1000 - 150) / 1700.0f, 1e-5f);
}

TEST_F(ScrollFocusTest, ItemsAtTheEndsClampAndFocusOnItemCentresIt) {
  const glm::vec2 top = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, Item(0));
  EXPECT_EQ(top.y, 1.0f);  // (2000 - 150) / 1700 is past the top end
  const glm::vec2 bottom = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, Item(2000));
  // The last item's centre is at 0 from the bottom, so the raw value is -150 / 1700 and is raised
  // to 0.
  EXPECT_EQ(bottom.y, 0.0f);

  UiRect& middle = Item(800);
  ScrollViewFocusFunctions::FocusOnItem(*scroll, middle);
  EXPECT_NEAR(scroll->normalizedPosition().y, (1200 - 150) / 1700.0f, 1e-4f);
  // The item's centre is now the viewport's centre.
  const glm::vec4 item = middle.WorldRect();
  // The viewport is centred on the 720 px high canvas, so its middle is at 360. The rectangle
  // holds its origin in x and y and its size in z and w.
  EXPECT_NEAR(item.y + item.w / 2, 360, 0.05f);
}

namespace {

// Starts a focus routine on the scroll view, as the level map's component does.
class Focuser : public engine::Component {
 public:
  void Focus(engine::ScrollView& view, UiRect& item, float speed) {
    StartRoutine(ScrollViewFocusFunctions::FocusOnItemRoutine(view, item, speed));
  }
};

}  // namespace

TEST_F(ScrollFocusTest, FocusRoutineEasesOutInRealTimeAndEndsOnTarget) {
  UiRect& item = Item(1400);
  const float target = ScrollViewFocusFunctions::CalculateFocusedScrollPosition(*scroll, item).y;
  const float start = scroll->normalizedPosition().y;
  auto& focuser = scroll->node().AddComponent<Focuser>();
  // With game time stopped, a routine that counted scaled time would never move.
  rt().time().SetTimeScale(0.0f);      // the move runs on real time
  focuser.Focus(*scroll, item, 2.0f);  // half a second
  // Fifteen frames are a quarter of a second, half of the move. A quadratic ease-out gives 1 - (1
  // - 0.5)^2 = 0.75 there, where a linear move would give 0.5.
  Frames(15);
  const float half = scroll->normalizedPosition().y;
  // Eased out: three quarters of the way at half time.
  EXPECT_NEAR((half - start) / (target - start), 0.75f, 0.05f);
  // That makes 31 frames, one more than the 30 the move needs, so rounding cannot leave it short
  // of the target.
  Frames(16);
  EXPECT_NEAR(scroll->normalizedPosition().y, target, 1e-4f);
}

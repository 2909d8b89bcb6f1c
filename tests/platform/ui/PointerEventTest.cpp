#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerHandlers.h"

using engine::Node;
using engine::PointerEventData;
using engine::UiRect;

namespace {

// Records every pointer event it takes, as "Name:Event".
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    lastDrag = e.position;
  }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
  void OnDrop(PointerEventData&) override { Add("drop"); }
  glm::vec2 lastDrag{0.0f};

 private:
  void Add(const char* what) {
    const std::string entry = node().name() + ":" + what;
    // Consecutive drag events fold into one entry so logs stay readable.
    if (!log_.empty() && log_.back() == entry && std::string(what) == "drag") return;
    log_.push_back(entry);
  }
  std::vector<std::string>& log_;
};

using Log = std::vector<std::string>;

}  // namespace

class PointerEventTest : public UiFixture {
 protected:
  Recorder& Handler(UiRect& r) { return r.node().AddComponent<Recorder>(log); }
  Log log;
};

TEST_F(PointerEventTest, TapClicksAndDragDoesNot) {
  UiRect& a = Rect("A", nullptr, {0.5f, 0.5f}, {200, 200});
  Handler(a);
  Frames(1);
  Tap({640, 360});
  EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));

  // A move below the threshold is still a click.
  log.clear();
  Drag({640, 360}, {646, 360}, 3);
  EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));

  // Past the threshold the drag begins, and no click follows.
  log.clear();
  Drag({600, 360}, {680, 360}, 8);
  EXPECT_EQ(log, (Log{"A:down", "A:begin", "A:drag", "A:up", "A:drop", "A:end"}));
}

TEST_F(PointerEventTest, ReleaseOverAnotherElementIsNoClick) {
  UiRect& a = Rect("A", nullptr, {0.25f, 0.5f}, {200, 200});
  UiRect& b = Rect("B", nullptr, {0.75f, 0.5f}, {200, 200});
  a.node().AddComponent<engine::PointerEvents>().onPointerClick.Subscribe(
      [&](PointerEventData&) { log.push_back("A:click"); });
  Handler(b);
  Frames(1);
  // A only takes clicks: nothing takes the drag, so no drag begins, and the release is on B.
  Down({320, 360});
  MoveTo({960, 360});
  Up({960, 360});
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventTest, DragGoesToThePressedElementAndDropToTheOneUnderTheRelease) {
  UiRect& source = Rect("Source", nullptr, {0.25f, 0.5f}, {200, 200});
  UiRect& target = Rect("Target", nullptr, {0.75f, 0.5f}, {200, 200});
  // A plain picture on the target without handlers: the drop reaches its nearest handler.
  Rect("Picture", &target.node(), {0.5f, 0.5f}, {50, 50});
  Recorder& s = Handler(source);
  Handler(target);
  Frames(1);
  Drag({320, 360}, {960, 360}, 6);
  EXPECT_EQ(log, (Log{"Source:down", "Source:begin", "Source:drag", "Source:up", "Target:drop", "Source:end"}));
  EXPECT_EQ(s.lastDrag, glm::vec2(960, 360));

  // Released over nothing: no drop, the drag still ends.
  log.clear();
  Drag({320, 360}, {640, 700}, 4);
  EXPECT_EQ(log, (Log{"Source:down", "Source:begin", "Source:drag", "Source:up", "Source:end"}));
}

TEST_F(PointerEventTest, DragThresholdScalesWithTheScreen) {
  EXPECT_FLOAT_EQ(events->DragThreshold(), 10.0f);
  rt().screen().SetSize(2560, 1440);
  EXPECT_FLOAT_EQ(events->DragThreshold(), 20.0f);
  UiRect& a = Rect("A", nullptr, {0.5f, 0.5f}, {400, 400});
  Handler(a);
  Frames(1);
  Drag({1280, 720}, {1295, 720}, 3);  // 15 px: a tap on this screen
  EXPECT_EQ(log, (Log{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerEventTest, DragByAnAncestorReleasesTheChildPress) {
  // A button inside a draggable list: dragging moves the list and cancels the button's click.
  UiRect& list = Rect("List", nullptr, {0.5f, 0.5f}, {600, 600});
  Handler(list);
  UiRect& buttonRect = Rect("Button", &list.node(), {0.5f, 0.5f}, {100, 100});
  auto& button = buttonRect.node().AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  Frames(1);
  Down({640, 360});
  EXPECT_TRUE(button.isPressed());
  MoveTo({640, 420});
  EXPECT_FALSE(button.isPressed());
  Up({640, 360});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Log{"List:begin", "List:drag", "List:drop", "List:end"}));
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ButtonLooksAndInteractability) {
  UiRect& behind = Rect("Behind", nullptr, {0.5f, 0.5f}, {400, 400});
  Handler(behind);
  UiRect& r = Rect("Button", nullptr, {0.5f, 0.5f}, {200, 100});
  auto& button = r.node().AddComponent<engine::Button>();
  auto* image = r.node().GetComponent<engine::UiImage>();
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  Frames(1);
  EXPECT_EQ(image->tint, button.normalColor);
  Down({640, 360});
  EXPECT_EQ(image->tint, button.pressedColor);
  Up({640, 360});
  EXPECT_EQ(image->tint, button.normalColor);
  EXPECT_EQ(clicks, 1);

  // Not interactable: it looks disabled and swallows the tap; nothing behind it sees one.
  button.interactable = false;
  Frames(1);
  EXPECT_EQ(image->tint, button.disabledColor);
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(image->tint, button.disabledColor);

  // A group above that is not interactable disables it too.
  button.interactable = true;
  auto& group = r.node().AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  group.interactable = true;
  Tap({640, 360});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventTest, ReleaseHandlerMayDestroyTheNodeUnderThePointer) {
  // A window that closes its close button as soon as the pointer goes up: the click that
  // would follow has no node left to go to.
  UiRect& window = Rect("Window", nullptr, {0.5f, 0.5f}, {400, 300});
  UiRect& close = Rect("Close", &window.node(), {0.5f, 0.5f}, {100, 50});
  auto& handler = window.node().AddComponent<engine::PointerEvents>();
  int clicks = 0;
  engine::Ref<Node> closeNode(&close.node());
  handler.onPointerUp.Subscribe([&](PointerEventData&) {
    if (closeNode) scene().DestroyImmediate(closeNode.get());
  });
  handler.onPointerClick.Subscribe([&](PointerEventData&) { ++clicks; });
  Frames(1);
  Tap({640, 360});
  EXPECT_EQ(scene().FindNode("Canvas/Window/Close"), nullptr);
  EXPECT_EQ(clicks, 0);
  Tap({640, 360});  // now on the window itself
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, AddedRaycasterHitsLieBehindTheUi) {
  // A world object at the right half of the screen, reported by a raycaster of its own.
  Node* world = scene().CreateNode("WorldTarget");
  world->AddComponent<Recorder>(log);
  events->AddRaycaster([world](glm::vec2 p, std::vector<engine::UiHit>& hits) {
    if (p.x > 640) hits.push_back({world, 0});
  });
  UiRect& source = Rect("Source", nullptr, {0.25f, 0.5f}, {200, 200});
  Rect("Cover", nullptr, {0.75f, 0.5f}, {100, 100});
  Handler(source);
  Frames(1);
  ASSERT_EQ(events->RaycastAll({960, 360}).size(), 2u);
  EXPECT_EQ(events->RaycastAll({960, 360}).back().node, world);
  // Released over the covering image: it has no handler, so nothing above it takes the drop,
  // and the world object behind it does not get it either.
  Drag({320, 360}, {960, 360}, 4);
  EXPECT_EQ(log, (Log{"Source:down", "Source:begin", "Source:drag", "Source:up", "Source:end"}));
  // Beside the cover, the world object is the front hit and takes the drop.
  log.clear();
  Drag({320, 360}, {1100, 360}, 4);
  EXPECT_EQ(log, (Log{"Source:down", "Source:begin", "Source:drag", "Source:up", "WorldTarget:drop", "Source:end"}));
}

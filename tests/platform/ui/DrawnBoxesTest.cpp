/*
 * Checks the list DrawnBoxes::Collect builds of what is visible on a 1280 by 720 screen: the kind,
 * rectangle, clip and parent of each box, and what covers it. Each test builds a small node tree,
 * runs a frame, collects, and looks boxes up by their path from Canvas. A change to the tree needs
 * another frame and another Collect before it is checked. Rectangles hold left and top in x and y,
 * width and height in z and w.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawnBoxes.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"

using engine::DrawnBoxes;

namespace {

class DrawnBoxesTest : public UiFixture {
 protected:
  std::vector<DrawnBoxes::Entry> Collect() { return DrawnBoxes::Collect({1280.0f, 720.0f}); }

  // Returns a pointer into the given vector, or null when no box has that path. The pointer is
  // good only while that vector lives and is not assigned again.
  static const DrawnBoxes::Entry* Find(const std::vector<DrawnBoxes::Entry>& boxes, const std::string& path) {
    for (const auto& e : boxes)
      if (e.box.path == path) return &e;
    return nullptr;
  }

  // The node is always named Caption, so two under one parent would share a path and Find would
  // return the first.
  engine::Label& Text(engine::Node* parent, const std::string& text, glm::vec2 size, bool wrap) {
    engine::UiRect& r = Rect("Caption", parent, {0.5f, 0.5f}, size, {0, 0}, false);
    auto& label = r.node().AddComponent<engine::Label>();
    label.text = text;
    label.fontSize = 24.0f;
    label.wrap = wrap;
    return label;
  }
};

TEST_F(DrawnBoxesTest, ALabelIsTheInkOfItsTextInItsButtonOnItsCard) {
  engine::UiRect& card = Rect("Card", nullptr, {0.5f, 0.5f}, {600, 400});
  engine::UiRect& button = Rect("Go", &card.node(), {0.5f, 0.5f}, {120, 60});
  button.node().AddComponent<engine::Button>();
  // The label's own rectangle, 100 by 40, fits inside the button. A box wider than 200 can
  // therefore only come from the text as drawn.
  Text(&button.node(), "A caption much longer than its button", {100, 40}, false);
  Frames(1);
  const auto boxes = Collect();
  const auto* go = Find(boxes, "Canvas/Card/Go");
  const auto* caption = Find(boxes, "Canvas/Card/Go/Caption");
  ASSERT_TRUE(go && caption);
  EXPECT_EQ(go->box.kind, DrawnBoxes::Kind::Control);
  EXPECT_EQ(go->parent.kind, DrawnBoxes::Kind::Card) << "the card holds the button";
  EXPECT_EQ(go->parent.path, "Canvas/Card");
  EXPECT_EQ(caption->box.kind, DrawnBoxes::Kind::Label);
  EXPECT_EQ(caption->parent.path, "Canvas/Card/Go") << "a caption belongs to its button";
  // An unwrapped line wider than the button runs out of both its sides, centred.
  EXPECT_GT(caption->box.rect.z, 200.0f);
  // The button spans 580 to 700. A caption over 200 wide and centred on 640 starts left of 540 and
  // ends right of 740.
  EXPECT_LT(caption->box.rect.x, go->box.rect.x);
  EXPECT_GT(caption->box.rect.x + caption->box.rect.z, go->box.rect.x + go->box.rect.z);
  EXPECT_NEAR(caption->box.rect.x + caption->box.rect.z * 0.5f, 640.0f, 1.0f);
}

TEST_F(DrawnBoxesTest, WrappedTextGrowsDownAndUpFromItsMiddle) {
  engine::Label& label = Text(nullptr, "one two three four five six seven eight nine ten", {120, 30}, true);
  Frames(1);
  const auto boxes = Collect();
  const auto* e = Find(boxes, "Canvas/Caption");
  ASSERT_TRUE(e);
  EXPECT_LE(e->box.rect.z, 120.0f);
  // Three lines' worth is 3 * 24 = 72, well over the 30 given as the label's height.
  EXPECT_GT(e->box.rect.w, 3 * label.fontSize) << "several lines, taller than the label's rectangle";
  // With no card or control above it, the label's parent is the screen.
  EXPECT_EQ(e->parent.kind, DrawnBoxes::Kind::Screen);
}

TEST_F(DrawnBoxesTest, HiddenThingsAreLeftOutAndAPlateOverAControlIsNamed) {
  engine::UiRect& gone = Rect("Gone", nullptr, {0.2f, 0.5f}, {80, 80});
  gone.node().AddComponent<engine::Button>();
  gone.node().SetActive(false);
  engine::UiRect& faded = Rect("Faded", nullptr, {0.4f, 0.5f}, {80, 80});
  faded.node().AddComponent<engine::Button>();
  faded.node().AddComponent<engine::CanvasGroup>().alpha = 0.0f;
  engine::UiRect& under = Rect("Under", nullptr, {0.6f, 0.5f}, {80, 80});
  under.node().AddComponent<engine::Button>();
  Frames(1);
  // Not const, as it is collected again after each change below; Find is called afresh each time
  // because the old pointers do not survive the assignment.
  auto boxes = Collect();
  EXPECT_FALSE(Find(boxes, "Canvas/Gone"));
  EXPECT_FALSE(Find(boxes, "Canvas/Faded"));
  ASSERT_TRUE(Find(boxes, "Canvas/Under"));
  EXPECT_TRUE(Find(boxes, "Canvas/Under")->coveredBy.empty());
  // A plate from elsewhere drawn over it covers it, and the report names the plate.
  Rect("Plate", nullptr, {0.6f, 0.5f}, {100, 100});
  Frames(1);
  boxes = Collect();
  ASSERT_TRUE(Find(boxes, "Canvas/Under"));
  // The plate is larger than the control, 100 against 80 on the same centre, yet the control stays
  // in the list with the plate's path beside it. The backdrop further down removes a control
  // altogether.
  EXPECT_EQ(Find(boxes, "Canvas/Under")->coveredBy, "Canvas/Plate");
  // A control's own knob over its own caption hides the caption: that is the control's look.
  engine::UiRect& toggle = Rect("Switch", nullptr, {0.2f, 0.2f}, {200, 60});
  toggle.node().AddComponent<engine::Button>();
  Text(&toggle.node(), "Off", {80, 40}, false);
  Rect("Knob", &toggle.node(), {0.5f, 0.5f}, {100, 60});
  Frames(1);
  boxes = Collect();
  EXPECT_TRUE(Find(boxes, "Canvas/Switch"));
  EXPECT_FALSE(Find(boxes, "Canvas/Switch/Caption")) << "under the switch's own knob";
  // A modal backdrop over the whole screen hides everything drawn before it.
  engine::UiRect& other = Rect("Other", nullptr, {0.9f, 0.5f}, {80, 80});
  other.node().AddComponent<engine::Button>();
  engine::UiRect& dim = Rect("Dim", nullptr, {0.5f, 0.5f}, {1280, 720});
  // Half transparent on purpose: a backdrop need not be opaque to hide what lies behind it.
  dim.node().GetComponent<engine::UiImage>()->color = glm::vec4(0, 0, 0, 0.5f);
  engine::UiRect& close = Rect("Close", &dim.node(), {0.5f, 0.5f}, {80, 80});
  close.node().AddComponent<engine::Button>();
  Frames(1);
  boxes = Collect();
  EXPECT_FALSE(Find(boxes, "Canvas/Other")) << "behind the dialog's backdrop";
  // Close is a child of the backdrop and is drawn after it, so it stays listed.
  EXPECT_TRUE(Find(boxes, "Canvas/Dim/Close"));
}

TEST_F(DrawnBoxesTest, AScrollViewportCutsWhatItShows) {
  engine::UiRect& viewport = Rect("Viewport", nullptr, {0.5f, 0.5f}, {200, 100});
  viewport.node().AddComponent<engine::RectMask>();
  // The viewport spans 540 to 740. This button is centred on 740 and spans 700 to 780, so half of
  // it shows; the next one spans 900 to 980 and is cut away entirely.
  engine::UiRect& inside = Rect("Half", &viewport.node(), {0.5f, 0.5f}, {80, 80}, {100, 0});
  inside.node().AddComponent<engine::Button>();
  engine::UiRect& outside = Rect("Out", &viewport.node(), {0.5f, 0.5f}, {80, 80}, {300, 0});
  outside.node().AddComponent<engine::Button>();
  Frames(1);
  const auto boxes = Collect();
  const auto* half = Find(boxes, "Canvas/Viewport/Half");
  ASSERT_TRUE(half);
  // The clip is the viewport's area, 640 - 100 = 540 and 200 wide, not the visible part of the
  // button.
  EXPECT_FLOAT_EQ(half->box.clip.x, 540.0f);
  EXPECT_FLOAT_EQ(half->box.clip.z, 200.0f);
  EXPECT_FALSE(Find(boxes, "Canvas/Viewport/Out")) << "wholly outside the viewport";
}

}  // namespace

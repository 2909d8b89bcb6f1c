#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using engine::UiRect;

class SliderTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 400 px track centred on the screen (x 440..840), with a fill and a 40 px handle.
    UiRect& root = Rect("Slider", nullptr, {0.5f, 0.5f}, {400, 40});
    slider = &root.node().AddComponent<engine::Slider>();
    UiRect& fill = Rect("Fill", &root.node(), {0, 0}, {0, 0});
    fill.Stretch();
    UiRect& handle = Rect("Handle", &root.node(), {0, 0.5f}, {40, 40});
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    Frames(1);
  }
  engine::Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
  Down({540, 360});  // a quarter along
  EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
  for (float x : {600.0f, 700.0f, 900.0f}) MoveTo({x, 360});
  EXPECT_NEAR(slider->value(), 10.0f, 1e-4f);  // clamped past the end
  MoveTo({740, 300});                          // off the track vertically: only x counts
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
  Up({740, 300});
  EXPECT_EQ(changes.back(), slider->value());
  // The fill reaches the value; the handle centre sits on it.
  const glm::vec4 fill = slider->fillRect->WorldRect();
  EXPECT_NEAR(fill.x, 440, 0.01f);
  EXPECT_NEAR(fill.z, 300, 0.01f);
  const glm::vec4 handle = slider->handleRect->WorldRect();
  EXPECT_NEAR(handle.x + handle.z / 2, 740, 0.01f);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJumpAndWholeNumbersRound) {
  slider->SetValue(5);  // handle centred at 640
  changes.clear();
  Down({650, 360});  // 10 px right of the handle's centre
  EXPECT_NEAR(slider->value(), 5.0f, 1e-4f);
  EXPECT_TRUE(changes.empty());
  MoveTo({690, 360});
  EXPECT_NEAR(slider->value(), 6.0f, 1e-4f);
  Up({690, 360});

  slider->wholeNumbers = true;
  Down({551, 360});
  EXPECT_EQ(slider->value(), 3.0f);  // 2.775 rounds up
  Up({551, 360});
  slider->interactable = false;
  Down({800, 360});
  EXPECT_EQ(slider->value(), 3.0f);
  Up({800, 360});
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(changes.back(), 3.0f);
}

TEST_F(UiFixture, ToggleFlipsOnClickAndShowsItsCheckmark) {
  UiRect& box = Rect("Toggle", nullptr, {0.5f, 0.5f}, {60, 60});
  auto& toggle = box.node().AddComponent<engine::Toggle>();
  UiRect& mark = Rect("Check", &box.node(), {0.5f, 0.5f}, {40, 40});
  toggle.graphic = mark.node().GetComponent<engine::UiImage>();
  std::vector<bool> seen;
  toggle.onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
  Frames(1);
  EXPECT_FALSE(mark.node().GetComponent<engine::UiImage>()->enabled());
  Tap({640, 360});  // the hidden checkmark takes no hit; the toggle's own image does
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(mark.node().GetComponent<engine::UiImage>()->enabled());
  Tap({640, 360});
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

class ScrollViewTest : public UiFixture {
 protected:
  // A 300 x 200 viewport at the screen centre (x 490..790, y 260..460) holding a
  // 900 x 800 content whose pivot is its top-left corner.
  void SetUp() override {
    UiFixture::SetUp();
    UiRect& view = Rect("Scroll", nullptr, {0.5f, 0.5f}, {300, 200});
    view.node().AddComponent<engine::RectMask>();
    scroll = &view.node().AddComponent<engine::ScrollView>();
    content = &Rect("Content", &view.node(), {0, 1}, {900, 800});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->viewport = &view;
    Frames(1);
  }
  engine::ScrollView* scroll = nullptr;
  UiRect* content = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionMapsEndsOfTheContent) {
  // At rest the content's top-left corner is at the viewport's: left end, top end.
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);
  struct Case {
    glm::vec2 set;
    glm::vec2 contentTopLeft;  // in world pixels
  };
  for (const Case c : {Case{{1, 0}, {790 - 900, 260 + 800}}, Case{{0.5f, 0.5f}, {490 - 300, 260 - 300 + 800}},
                       Case{{0, 1}, {490, 460}}}) {
    scroll->SetNormalizedPosition(c.set);
    const glm::vec4 r = content->WorldRect();
    EXPECT_NEAR(r.x, c.contentTopLeft.x, 0.01f);
    EXPECT_NEAR(r.y + r.w, c.contentTopLeft.y, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().x, c.set.x, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.set.y, 1e-4f);
  }
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewportStaysAtItsPivotSide) {
  content->SetSizeDelta({100, 50});
  scroll->SetNormalizedPosition({0.7f, 0.3f});
  const glm::vec4 r = content->WorldRect();
  EXPECT_NEAR(r.x, 490, 0.01f);
  EXPECT_NEAR(r.y + r.w, 460, 0.01f);
}

TEST_F(ScrollViewTest, FlingGlidesThenSettlesInsideTheEnds) {
  scroll->horizontal = false;
  // Fling upwards fast: the content follows the finger, then glides on after release.
  Down({640, 300});
  for (int i = 1; i <= 5; ++i) MoveTo({640, 300 + 30.0f * static_cast<float>(i)});
  const float atRelease = content->anchoredPosition().y;
  EXPECT_NEAR(atRelease, 150, 0.01f);
  Up({640, 450});
  EXPECT_GT(scroll->velocity().y, 500.0f);
  Frames(10);
  EXPECT_GT(content->anchoredPosition().y, atRelease + 50);
  EXPECT_EQ(content->anchoredPosition().x, 0.0f);  // horizontal scrolling is off
  Seconds(6);
  // Settled: still, and within the ends (the bottom end is 800 - 200 = 600 up).
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  EXPECT_GE(content->anchoredPosition().y, 0.0f);
  EXPECT_LE(content->anchoredPosition().y, 600.0f + 0.01f);
  const float settled = content->anchoredPosition().y;
  Frames(30);
  EXPECT_EQ(content->anchoredPosition().y, settled);
}

TEST_F(ScrollViewTest, ElasticEndSpringsBackAndClampedEndHolds) {
  struct Case {
    engine::ScrollView::MovementType type;
    float maxOvershoot;
  };
  for (const Case c : {Case{engine::ScrollView::MovementType::Elastic, 200.0f},
                       Case{engine::ScrollView::MovementType::Clamped, 0.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->movementType = c.type;
    scroll->SetNormalizedPosition({0, 1});
    Frames(1);
    // Pull down past the top end by 200 px.
    Down({640, 440});
    for (int i = 1; i <= 4; ++i) MoveTo({640, 440 - 50.0f * static_cast<float>(i)});
    const float pulled = content->anchoredPosition().y;
    EXPECT_LE(pulled, 0.0f + 0.01f);
    EXPECT_GE(pulled, -c.maxOvershoot - 0.01f);
    if (c.type == engine::ScrollView::MovementType::Elastic) {
      EXPECT_LT(pulled, -20.0f);  // a rubber band: it follows, but less than the finger
    }
    Up({640, 240});
    Seconds(1.5);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-3f);
  }
}

// A wheel notch over the view glides the content by the sensitivity; a view that scrolls only
// sideways takes the wheel's up and down; a wheel turned beside the view moves nothing.
TEST_F(ScrollViewTest, TheWheelGlidesTheContentUnderThePointer) {
  struct Case {
    bool horizontal, vertical;
    glm::vec2 at;
    glm::vec2 moved;  // of the content's anchored position, after two notches towards the player
  };
  const float step = 2.0f * scroll->scrollSensitivity;
  for (const Case c : {Case{false, true, {640, 360}, {0, step}}, Case{true, false, {640, 360}, {-step, 0}},
                       Case{false, true, {100, 100}, {0, 0}}}) {
    SCOPED_TRACE(std::to_string(c.horizontal) + std::to_string(c.vertical) + " at " + std::to_string(c.at.x));
    scroll->horizontal = c.horizontal;
    scroll->vertical = c.vertical;
    scroll->SetNormalizedPosition({0, 1});
    Frames(1);
    const glm::vec2 start = content->anchoredPosition();
    MoveTo(c.at);
    rt().input().QueueScroll({0.0f, -2.0f});
    Frames(1);
    const glm::vec2 first = content->anchoredPosition() - start;
    Seconds(4.0);
    const glm::vec2 moved = content->anchoredPosition() - start;
    // Within 5%: the glide is stepped frame by frame and stops below a pixel a second.
    EXPECT_NEAR(moved.x, c.moved.x, 0.05f * step);
    EXPECT_NEAR(moved.y, c.moved.y, 0.05f * step);
    if (c.moved != glm::vec2(0.0f)) {
      EXPECT_LT(glm::length(first), glm::length(c.moved) * 0.5f) << "a glide, not a jump";
      EXPECT_GT(glm::length(first), 0.0f);
    }
  }
}

TEST_F(ScrollViewTest, MaskedItemOutsideTheViewportTakesNoPointer) {
  // A row 50 px below the viewport (y 110..210): there, but clipped.
  Rect("Row", &content->node(), {0, 1}, {300, 100}, {150, -300});
  Frames(1);
  for (const auto& hit : events->RaycastAll({640, 160})) EXPECT_NE(hit.node->name(), "Row");
  EXPECT_TRUE(events->RaycastAll({640, 160}).empty());
  // Scrolled up by 150 px the row shows at the viewport's bottom and takes the pointer.
  scroll->SetNormalizedPosition({0, 0.75f});
  Frames(1);
  const auto hits = events->RaycastAll({640, 300});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().node->name(), "Row");
}

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayout.h"

using engine::UiRect;

namespace {

void ExpectRect(const glm::vec4& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.z, w, 0.01f);
  EXPECT_NEAR(r.w, h, 0.01f);
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotFollowTheWindowSize) {
  // A bar stretched along the bottom with 20 px insets, a box pinned to the top-right corner
  // by its own top-right corner, and a child centred in the bar.
  UiRect& bar = Rect("Bar", nullptr, {0, 0}, {0, 0});
  bar.Place({0, 0}, {1, 0}, {0.5f, 0}, {-40, 100}, {0, 20});
  UiRect& corner = Rect("Corner", nullptr, {1, 1}, {0, 0});
  corner.Place({1, 1}, {1, 1}, {1, 1}, {200, 50}, {-10, -10});
  UiRect& inner = Rect("Inner", &bar.node(), {0.5f, 0.5f}, {60, 40}, {5, 0});

  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{800, 1200}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    rt().screen().SetSize(c.w, c.h);
    Frames(1);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    ExpectRect(bar.WorldRect(), 20, 20, W - 40, 100);
    ExpectRect(corner.WorldRect(), W - 210, H - 60, 200, 50);
    ExpectRect(inner.WorldRect(), W / 2 - 30 + 5, 70 - 20, 60, 40);
    // The node sits at its pivot, in pixels.
    EXPECT_NEAR(corner.node().worldPosition().x, W - 10, 0.01f);
    EXPECT_NEAR(corner.node().worldPosition().y, H - 10, 0.01f);
  }
}

TEST_F(LayoutTest, MovingTheNodeMovesTheAnchoredPositionAndSurvivesRelayout) {
  UiRect& parent = Rect("Parent", nullptr, {0.5f, 0.5f}, {400, 400}, {100, 0});
  UiRect& panel = Rect("Panel", &parent.node(), {0, 0}, {50, 50}, {10, 10});
  Frames(1);
  panel.node().SetWorldPosition({900, 300, 0});
  EXPECT_NEAR(panel.anchoredPosition().x, 900 - (740 - 200), 0.01f);
  Frames(2);
  EXPECT_NEAR(panel.node().worldPosition().x, 900, 0.01f);
  EXPECT_NEAR(panel.node().worldPosition().y, 300, 0.01f);
  // A resize keeps the anchored position, not the world position.
  rt().screen().SetSize(1000, 720);
  Frames(1);
  EXPECT_NEAR(panel.node().worldPosition().x, 900 - 140, 0.01f);
}

TEST_F(LayoutTest, ReferenceResolutionScalesCanvasUnitsToPixels) {
  canvas->referenceResolution = {640, 360};
  UiRect& box = Rect("Box", nullptr, {1, 1}, {100, 50});
  box.SetPivot({1, 1});
  Frames(1);
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-4f);
  ExpectRect(box.WorldRect(), 1280 - 200, 720 - 100, 200, 100);
}

TEST_F(LayoutTest, ShrinkKeepsTheReferenceSquareInsideEveryShape) {
  // A 720x720 reference: the shorter side of the screen is 720 canvas units, the longer grows.
  canvas->referenceResolution = {720, 720};
  canvas->scaleMode = engine::Canvas::ScaleMode::Shrink;
  struct Case {
    int w, h;
    float scale;
  };
  for (const Case c : {Case{1280, 720, 1.0f}, Case{720, 1280, 1.0f}, Case{900, 900, 1.25f}, Case{2340, 1080, 1.5f},
                       Case{540, 1170, 0.75f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    rt().screen().SetSize(c.w, c.h);
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const glm::vec2 units = canvas->rectTransform().size();
    EXPECT_NEAR(std::min(units.x, units.y), 720.0f, 0.01f);
    EXPECT_NEAR(units.x / units.y, static_cast<float>(c.w) / static_cast<float>(c.h), 1e-3f);
  }
}

struct GridCase {
  const char* name;
  engine::GridLayout::Corner corner;
  engine::GridLayout::Constraint constraint;
  glm::vec2 third;  // bottom-left of the third active child
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesActiveChildrenFromTheStartCorner) {
  const GridCase& c = GetParam();
  // A 340 x 230 grid at the canvas origin: padding 10, cells 100 x 60, spacing 10 x 20.
  UiRect& grid = Rect("Grid", nullptr, {0, 0}, {340, 230}, {0, 0}, false);
  grid.SetPivot({0, 0});
  auto& layout = grid.node().AddComponent<engine::GridLayout>();
  layout.cellSize = {100, 60};
  layout.spacing = {10, 20};
  layout.padding = {10, 10, 10, 10};
  layout.startCorner = c.corner;
  layout.constraint = c.constraint;
  layout.constraintCount = 2;
  std::vector<UiRect*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Rect("Cell" + std::to_string(i), &grid.node(), {0.5f, 0.5f}, {1, 1}));
  cells[1]->node().SetActive(false);  // skipped: the third active child is Cell3
  Frames(1);
  const glm::vec4 r = cells[3]->WorldRect();
  EXPECT_NEAR(r.x, c.third.x, 0.01f) << c.name;
  EXPECT_NEAR(r.y, c.third.y, 0.01f) << c.name;
  EXPECT_NEAR(r.z, 100, 0.01f);
  EXPECT_NEAR(r.w, 60, 0.01f);
}

// Flexible: three columns fit in 320 px (3 x 100 + 2 x 10). Fixed: two columns. From the
// lower-right corner the third child opens the upper row, at its right end.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutTest,
                         ::testing::Values(GridCase{"upper-left flexible",
                                                    engine::GridLayout::Corner::UpperLeft,
                                                    engine::GridLayout::Constraint::Flexible,
                                                    {230, 160}},
                                           GridCase{"upper-left two columns",
                                                    engine::GridLayout::Corner::UpperLeft,
                                                    engine::GridLayout::Constraint::FixedColumnCount,
                                                    {10, 80}},
                                           GridCase{"lower-right two columns",
                                                    engine::GridLayout::Corner::LowerRight,
                                                    engine::GridLayout::Constraint::FixedColumnCount,
                                                    {120, 160}}),
                         [](const ::testing::TestParamInfo<GridCase>& param) {
                           std::string n = param.param.name;
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(LayoutTest, ReparentingKeepsTheWorldPositionThroughLayout) {
  // A drag panel moves from an item in a bottom bar to a top-level root, as a pad does.
  UiRect& bar = Rect("Bar", nullptr, {0.5f, 0}, {600, 120}, {0, 80});
  UiRect& item = Rect("Item", &bar.node(), {0, 0.5f}, {100, 100}, {80, 0});
  UiRect& panel = Rect("DragPanel", &item.node(), {0, 0}, {90, 90}, {45, 45});
  UiRect& top = Rect("TopRoot", nullptr, {1, 1}, {10, 10});
  Frames(1);
  const glm::vec3 before = panel.node().worldPosition();
  panel.node().SetParent(&top.node(), true);
  Frames(2);
  EXPECT_NEAR(panel.node().worldPosition().x, before.x, 0.01f);
  EXPECT_NEAR(panel.node().worldPosition().y, before.y, 0.01f);
  // Moved with the pointer, then handed back: it lands where it was moved to.
  panel.node().SetWorldPosition({300, 500, 0});
  Frames(1);
  panel.node().SetParent(&item.node(), true);
  Frames(2);
  EXPECT_NEAR(panel.node().worldPosition().x, 300, 0.01f);
  EXPECT_NEAR(panel.node().worldPosition().y, 500, 0.01f);
  EXPECT_NEAR(panel.WorldRect().z, 90, 0.01f);
}

TEST_F(LayoutTest, ReparentingAStretchedRectKeepsItsSize) {
  // A drag panel stretched over its item (8 px larger on each side) moves to a full-screen
  // layer: it keeps the item's size instead of filling the screen, and keeps it when handed back.
  UiRect& item = Rect("Item", nullptr, {0.5f, 0.5f}, {80, 90}, {-200, -100});
  UiRect& panel = Rect("DragPanel", &item.node(), {0, 0}, {0, 0});
  panel.Stretch(glm::vec4(-8.0f));
  UiRect& layer = Rect("DragLayer", nullptr, {0, 0}, {0, 0});
  layer.Stretch();
  Frames(1);
  ExpectRect(panel.WorldRect(), 640 - 200 - 48, 360 - 100 - 53, 96, 106);
  panel.node().SetParent(&layer.node(), true);
  Frames(2);
  ExpectRect(panel.WorldRect(), 640 - 200 - 48, 360 - 100 - 53, 96, 106);
  panel.node().SetWorldPosition({900, 500, 0});
  Frames(1);
  ExpectRect(panel.WorldRect(), 900 - 48, 500 - 53, 96, 106);
  panel.node().SetParent(&item.node(), true);
  panel.node().SetLocalPosition(glm::vec3(0.0f));
  Frames(2);
  ExpectRect(panel.WorldRect(), 640 - 200 - 48, 360 - 100 - 53, 96, 106);
}

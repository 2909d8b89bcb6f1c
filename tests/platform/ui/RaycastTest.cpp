/*
 * Checks which UI nodes lie under a screen point and in what order they are hit. Tests build
 * rectangles on the fixture's 1280x720 canvas, step a frame, then compare node names from the
 * event system, front first. Changes to sibling or canvas order are checked without another frame,
 * so hits must reflect the tree as it stands at the call.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"

using engine::Node;
using engine::UiRect;

class RaycastTest : public UiFixture {
 protected:
  // Keeps the order of the hits, so comparing the result checks depth as well as presence; no hit
  // gives an empty list.
  std::vector<std::string> NamesAt(glm::vec2 p) {
    std::vector<std::string> names;
    for (const auto& hit : events->RaycastAll(p)) names.push_back(hit.node->name());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, ReturnsEveryTargetFrontToBack) {
  // Back panel, a child on it, and a later sibling of the panel overlapping both.
  UiRect& back = Rect("Back", nullptr, {0.5f, 0.5f}, {400, 400});
  Rect("Child", &back.node(), {0.5f, 0.5f}, {100, 100});
  Rect("Front", nullptr, {0.5f, 0.5f}, {50, 50});
  Frames(1);
  EXPECT_EQ(NamesAt({640, 360}), (Names{"Front", "Child", "Back"}));
  // Front spans x 615..665 and Child 590..690, so x = 680 misses only Front; x = 790 is still
  // within Back, which ends at 840.
  EXPECT_EQ(NamesAt({640 + 40, 360}), (Names{"Child", "Back"}));
  EXPECT_EQ(NamesAt({640 + 150, 360}), (Names{"Back"}));
  EXPECT_TRUE(NamesAt({10, 10}).empty());
  // Moving the panel last puts it and its child in front.
  back.node().SetAsLastSibling();
  EXPECT_EQ(NamesAt({640, 360}), (Names{"Child", "Back", "Front"}));
}

TEST_F(RaycastTest, SkipsWhatCannotTakeThePointer) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*change)(Node& panel, Node& child);
    Names expected;
  };
  const Case cases[] = {
      {"raycast target off",
       [](Node&, Node& c) { c.GetComponent<engine::UiImage>()->raycastTarget = false; },
       {"Panel", "Base"}},
      {"image disabled",
       [](Node&, Node& c) { c.GetComponent<engine::UiImage>()->SetEnabled(false); },
       {"Panel", "Base"}},
      {"child inactive", [](Node&, Node& c) { c.SetActive(false); }, {"Panel", "Base"}},
      {"group does not block",
       [](Node& p, Node&) { p.AddComponent<engine::CanvasGroup>().blocksRaycasts = false; },
       {"Base"}},
      {"transparent group still blocks",
       [](Node& p, Node&) { p.AddComponent<engine::CanvasGroup>().alpha = 0.0f; },
       {"Child", "Panel", "Base"}},
      {"panel inactive", [](Node& p, Node&) { p.SetActive(false); }, {"Base"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rect parents to canvasNode when given no parent, so both fixture pointers must be renewed
    // once the old canvas is destroyed. A fresh tree keeps one case's change out of the next.
    scene().DestroyImmediate(canvasNode);
    canvasNode = scene().CreateNode("Canvas");
    canvas = &canvasNode->AddComponent<engine::Canvas>();
    Rect("Base", nullptr, {0.5f, 0.5f}, {600, 600});
    UiRect& panel = Rect("Panel", nullptr, {0.5f, 0.5f}, {300, 300});
    UiRect& child = Rect("Child", &panel.node(), {0.5f, 0.5f}, {100, 100});
    c.change(panel.node(), child.node());
    Frames(1);
    EXPECT_EQ(NamesAt({640, 360}), c.expected);
  }
}

TEST_F(RaycastTest, MaskClipsHitsOutsideTheViewport) {
  UiRect& viewport = Rect("Viewport", nullptr, {0.5f, 0.5f}, {200, 200});
  viewport.node().AddComponent<engine::RectMask>();
  // Content taller than the viewport: its upper part sticks out above.
  Rect("Item", &viewport.node(), {0.5f, 0.5f}, {100, 600}, {0, 200});
  Frames(1);
  // The viewport covers y 260..460 and the item 260..860, so y = 400 lies in both while y = 600
  // lies in the item alone.
  EXPECT_EQ(NamesAt({640, 400}), (Names{"Item", "Viewport"}));
  EXPECT_TRUE(NamesAt({640, 600}).empty());  // the item is there, but outside the mask
}

TEST_F(RaycastTest, LaterCanvasSortOrderIsInFront) {
  Node* overlayNode = scene().CreateNode("Overlay");
  auto& overlay = overlayNode->AddComponent<engine::Canvas>();
  overlay.sortOrder = 5;
  Rect("Top", overlayNode, {0.5f, 0.5f}, {100, 100});
  Rect("Bottom", nullptr, {0.5f, 0.5f}, {100, 100});
  Frames(1);
  EXPECT_EQ(NamesAt({640, 360}), (Names{"Top", "Bottom"}));
  // Overlay was created after the fixture's canvas, yet a lower sort order must put it behind.
  overlay.sortOrder = -1;
  EXPECT_EQ(NamesAt({640, 360}), (Names{"Bottom", "Top"}));
}

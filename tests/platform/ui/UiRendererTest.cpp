#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiRenderer.h"

using engine::UiRect;

namespace {

// Writes down what the UI draws, with the alpha and clip in force at each call.
class RecordingCanvas : public engine::Canvas2D {
 public:
  struct Call {
    std::string what;
    glm::vec4 rect;
    glm::vec4 color;
    // The product of the open groups' alphas, kept apart from color, whose own alpha is recorded
    // as passed.
    float alpha;
    bool grey;
    bool clipped;
    glm::vec4 clip;
  };
  // The sprite pointer is ignored, so images are recorded whether or not they have a sprite.
  void DrawSprite(const engine::Sprite*, const glm::vec4& rect, const engine::SpriteDraw& style) override {
    Add("sprite", rect, style.color, style.grey);
  }
  void DrawTexture(const engine::Texture&, const glm::vec4& rect, const glm::vec4& color) override {
    Add("texture", rect, color, false);
  }
  void DrawText(const std::string& utf8, const glm::vec4& rect, const engine::TextDraw& style) override {
    Add("text:" + utf8, rect, style.color, false);
  }
  glm::vec2 MeasureText(const std::string& utf8, const engine::TextDraw& style, float) override {
    return {static_cast<float>(utf8.size()) * style.size * 0.5f, style.size};
  }
  void PushClip(const glm::vec4& rect) override { clips.push_back(rect); }
  void PopClip() override { clips.pop_back(); }
  // Stores the running product, so popping restores the outer value without dividing, which would
  // fail after an alpha of 0.
  void PushAlpha(float a) override { alphas.push_back(alphas.back() * a); }
  void PopAlpha() override { alphas.pop_back(); }

  std::vector<Call> calls;
  std::vector<glm::vec4> clips;
  // The base entry of 1 keeps back() valid when no group is open.
  std::vector<float> alphas{1.0f};

 private:
  void Add(std::string what, const glm::vec4& rect, const glm::vec4& color, bool grey) {
    // Without a clip the stored rectangle is zero, so read clipped before relying on clip.
    calls.push_back({std::move(what), rect, color, alphas.back(), grey, !clips.empty(),
                     clips.empty() ? glm::vec4(0.0f) : clips.back()});
  }
};

}  // namespace

class UiRendererTest : public UiFixture {};

TEST_F(UiRendererTest, DrawsDepthFirstWithGroupsFiltersAndMasks) {
  UiRect& panel = Rect("Panel", nullptr, {0.5f, 0.5f}, {400, 300});
  panel.node().GetComponent<engine::UiImage>()->color = {1, 0, 0, 1};
  auto& outer = panel.node().AddComponent<engine::CanvasGroup>();
  outer.alpha = 0.5f;
  UiRect& list = Rect("List", &panel.node(), {0.5f, 0.5f}, {200, 100});
  list.node().AddComponent<engine::RectMask>();
  UiRect& row = Rect("Row", &list.node(), {0.5f, 0.5f}, {180, 40});
  row.node().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  row.node().AddComponent<engine::ColorFilter>();
  // The caption gets no UiImage, so it adds one text call and no sprite.
  auto& label = scene().CreateNode("Caption", &panel.node())->AddComponent<engine::Label>();
  label.node().AddComponent<UiRect>();
  label.text = "Hello";
  Rect("Hidden", nullptr, {0.5f, 0.5f}, {10, 10}).node().SetActive(false);
  Rect("Front", nullptr, {0.5f, 0.5f}, {10, 10});
  Frames(1);

  RecordingCanvas drawn;
  engine::UiRenderer::DrawAll(drawn);
  // Panel, List, Row, Caption and Front make five; the inactive Hidden adds none. Stopping here on
  // a mismatch keeps the indexing below in range.
  ASSERT_EQ(drawn.calls.size(), 5u);
  const auto& c = drawn.calls;
  EXPECT_EQ(c[0].what, "sprite");  // Panel
  EXPECT_EQ(c[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(c[0].alpha, 0.5f);
  EXPECT_FALSE(c[0].clipped);
  EXPECT_EQ(c[1].what, "sprite");  // List: its own picture is clipped to itself
  EXPECT_TRUE(c[1].clipped);
  EXPECT_EQ(c[2].what, "sprite");  // Row: nested groups multiply, the filter greys it
  // Panel's 0.5 times Row's 0.5.
  EXPECT_FLOAT_EQ(c[2].alpha, 0.25f);
  EXPECT_TRUE(c[2].grey);
  EXPECT_TRUE(c[2].clipped);
  EXPECT_EQ(c[2].clip, list.WorldRect());
  EXPECT_EQ(c[3].what, "text:Hello");  // after the list, outside its mask
  EXPECT_FALSE(c[3].clipped);
  EXPECT_FLOAT_EQ(c[3].alpha, 0.5f);
  EXPECT_EQ(c[4].rect, glm::vec4(635, 355, 10, 10));  // Front, last: on top
  EXPECT_FLOAT_EQ(c[4].alpha, 1.0f);
  // Each push must have met its pop, leaving only the base alpha.
  EXPECT_TRUE(drawn.clips.empty());
  EXPECT_EQ(drawn.alphas.size(), 1u);

  // A filter switched off draws in colour again; a transparent group draws nothing at all.
  row.node().GetComponent<engine::ColorFilter>()->SetEnabled(false);
  // Panel's group covers List, Row and Caption too, so only Front is left to draw. The filter's
  // change therefore shows only in the third pass, once the alpha is restored.
  outer.alpha = 0.0f;
  RecordingCanvas again;
  engine::UiRenderer::DrawAll(again);
  ASSERT_EQ(again.calls.size(), 1u);
  EXPECT_EQ(again.calls[0].rect, glm::vec4(635, 355, 10, 10));
  outer.alpha = 1.0f;
  RecordingCanvas third;
  engine::UiRenderer::DrawAll(third);
  ASSERT_EQ(third.calls.size(), 5u);
  EXPECT_FALSE(third.calls[2].grey);
}

TEST_F(UiRendererTest, ButtonTintMultipliesTheImageColour) {
  UiRect& r = Rect("Button", nullptr, {0.5f, 0.5f}, {100, 40});
  auto* image = r.node().GetComponent<engine::UiImage>();
  image->color = {0.2f, 0.6f, 1.0f, 1.0f};
  image->tint = {0.5f, 0.5f, 0.5f, 1.0f};
  RecordingCanvas drawn;
  engine::UiRenderer::DrawAll(drawn);
  ASSERT_EQ(drawn.calls.size(), 1u);
  // Channels multiply one by one, as in 0.6 * 0.5 = 0.3. Halving a float is exact, so plain
  // equality holds here.
  EXPECT_EQ(drawn.calls[0].color, glm::vec4(0.1f, 0.3f, 0.5f, 1.0f));
}

TEST_F(UiRendererTest, InvisibleHitAreaDrawsNothingButTakesThePointer) {
  UiRect& area = Rect("PadArea", nullptr, {0.5f, 0.5f}, {600, 200});
  // Zero alpha in the image's own colour suppresses the draw but, unlike turning raycastTarget
  // off, leaves the area hittable.
  area.node().GetComponent<engine::UiImage>()->color = {1, 1, 1, 0};
  Frames(1);
  RecordingCanvas drawn;
  engine::UiRenderer::DrawAll(drawn);
  EXPECT_TRUE(drawn.calls.empty());
  const auto hits = events->RaycastAll({640, 360});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].node, &area.node());
}

// Which images count as covering the 3D: only sliced, unfilled images marked opaque inside, at
// full alpha and under no fading group; the part inside their borders (and across the middle
// of their edges from a face inwards), cut by the masks above.
TEST_F(UiRendererTest, OpaqueRectsAreTheInsidesOfOpaqueImages) {
  engine::Image pixels;
  pixels.width = pixels.height = 32;
  pixels.rgba.assign(32 * 32 * 4, 255);
  const auto plate = engine::Sprite::FromImage(pixels, "plate", glm::vec4(10.0f));
  const auto faced = engine::Sprite::FromImage(pixels, "faced", glm::vec4(10.0f));
  faced->face = {4.0f, 5.0f, 6.0f, 3.0f};
  struct Case {
    const char* name;
    std::function<void(engine::UiImage&)> change;
    std::vector<glm::vec4> expected;
  };
  const glm::vec4 inside{550, 320, 180, 80};  // a 200x100 rectangle centred at (640, 360), borders of 10
  const std::vector<Case> cases = {
      {"opaque", [](engine::UiImage&) {}, {inside}},
      {"not marked", [](engine::UiImage& i) { i.opaqueInside = false; }, {}},
      {"translucent colour", [](engine::UiImage& i) { i.color.a = 0.94f; }, {}},
      {"faded by a group", [](engine::UiImage& i) { i.node().AddComponent<engine::CanvasGroup>().alpha = 0.5f; }, {}},
      {"filled part-way",
       [](engine::UiImage& i) {
         i.type = engine::UiImage::Type::Filled;
         i.fillAmount = 0.5f;
       },
       {}},
      {"inactive", [](engine::UiImage& i) { i.node().SetActive(false); }, {}},
      {"wider borders", [](engine::UiImage& i) { i.borderScale = 2.0f; }, {glm::vec4(560, 330, 160, 60)}},
      // Across the middle: from the face's left and right between the borders' bottom and top,
      // and from its bottom and top between the borders' left and right.
      {"face insets",
       [&](engine::UiImage& i) { i.sprite = faced; },
       {glm::vec4(544, 320, 190, 80), glm::vec4(550, 315, 180, 92)}},
      {"face insets, scaled borders",
       [&](engine::UiImage& i) {
         i.sprite = faced;
         i.borderScale = 2.0f;
       },
       {glm::vec4(548, 330, 180, 60), glm::vec4(560, 320, 160, 84)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect& rect = Rect(c.name, nullptr, {0.5f, 0.5f}, {200, 100});
    auto* image = rect.node().GetComponent<engine::UiImage>();
    image->sprite = plate;
    image->opaqueInside = true;
    c.change(*image);
    std::vector<glm::vec4> rects;
    engine::UiRenderer::OpaqueRects(rects);
    EXPECT_EQ(rects, c.expected);
    engine::Destroy(&rect.node());
    Frames(1);
  }
  // A mask above cuts the rectangle to what it shows.
  UiRect& mask = Rect("Mask", nullptr, {0.5f, 0.5f}, {100, 300}, {-50, 0}, false);
  mask.node().AddComponent<engine::RectMask>();
  auto* image = Rect("Masked", &mask.node(), {0.5f, 0.5f}, {200, 100}, {50, 0}).node().GetComponent<engine::UiImage>();
  image->sprite = plate;
  image->opaqueInside = true;
  std::vector<glm::vec4> rects;
  engine::UiRenderer::OpaqueRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0], glm::vec4(550, 320, 90, 80));
}

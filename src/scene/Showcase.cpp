/*
 * Builds a demonstration scene in one pass and keeps nothing of its own afterwards. Small coverage
 * functions are painted into white sprites, which are gathered in one set and tinted as widgets
 * are made from them. A render texture links the two halves: a second camera in the 3D stage draws
 * into it and an image in the interface shows it, so it is created before either half. The
 * interface is laid out in fixed canvas units from each parent's top-left corner. After the build,
 * what still runs is the widgets' callbacks, a looping tween and a short routine that presses one
 * button.
 */
#include "scene/Showcase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/AdaptiveGrid.h"
#include "platform/backend/Options.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorFilter.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace scene {

namespace {

using engine::Node;
using engine::UiRect;
using glm::vec2;
using glm::vec4;

// --- palette ---
const vec4 kPanel{0.16f, 0.18f, 0.27f, 0.94f};
const vec4 kWell{0.10f, 0.11f, 0.18f, 1.0f};
const vec4 kRow{0.22f, 0.25f, 0.36f, 1.0f};
const vec4 kAccent{1.0f, 0.56f, 0.24f, 1.0f};
const vec4 kTeal{0.26f, 0.80f, 0.74f, 1.0f};
const vec4 kText{0.95f, 0.96f, 1.0f, 1.0f};
const vec4 kMuted{0.64f, 0.69f, 0.86f, 1.0f};
// The eight entries match the 4 by 2 pad grid one to one. The playlist wraps around them with a
// modulo, and the filter tiles use entries 2 and 7 directly, so a shorter array would break those
// lookups.
const std::array<vec4, 8> kPads = {vec4{0.98f, 0.42f, 0.42f, 1}, vec4{1.0f, 0.66f, 0.26f, 1},
                                   vec4{0.98f, 0.86f, 0.32f, 1}, vec4{0.46f, 0.84f, 0.42f, 1},
                                   vec4{0.26f, 0.80f, 0.74f, 1}, vec4{0.36f, 0.62f, 0.98f, 1},
                                   vec4{0.62f, 0.46f, 0.96f, 1}, vec4{0.94f, 0.46f, 0.78f, 1}};

// --- procedural art: white shapes with soft edges, tinted by the images' colours ---

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Pixels from a coverage function over pixel centres (x right, y down); `shade` darkens
// towards the bottom for a gentle bevel.
template <class F>
engine::Image Paint(int w, int h, float shade, F&& coverage) {
  // Four bytes per pixel, rows from the top. Both sizes must be at least 2 in practice: the
  // shading below divides by h - 1, so a height of 1 would divide by zero.
  engine::Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4))};
  for (int y = 0; y < h; ++y) {
    // The top row keeps full light and the bottom row gets 1 - shade. With shade 0.18 the last row
    // is 0.82, stored as 209.
    const float light = 1.0f - shade * static_cast<float>(y) / static_cast<float>(h - 1);
    for (int x = 0; x < w; ++x) {
      // The clamp lets coverage functions return plain distances: far inside gives more than 1,
      // far outside less than 0, and only the pixels near the edge get partial alpha.
      const float a = Clamp01(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      uint8_t* p = &image.rgba[static_cast<size_t>((y * w + x) * 4)];
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(255.0f * light));
      p[3] = static_cast<uint8_t>(std::lround(255.0f * a));
    }
  }
  return image;
}

// Signed distance to a rounded box of half size b and corner radius r centred at c.
float RoundedBoxDistance(vec2 p, vec2 c, vec2 b, float r) {
  // q is measured from the centre of the nearest corner arc. Where both parts are positive the
  // point lies in the corner zone and the length gives a round edge; elsewhere the straight sides
  // decide.
  const vec2 q = glm::abs(p - c) - b + vec2(r);
  // Negative inside, zero on the edge, positive outside. For b = 29 and r = 22, the box centre has
  // q = -7 on both axes, which gives 0 - 7 - 22 = -29, the distance to the nearest side.
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Makes a square just large enough for its corners plus a 12 pixel middle. Radius 22 without blur
// gives size 60 and border 24; with blur 14 it gives size 88 and border 38. Both leave 12 pixels
// between the borders.
std::shared_ptr<engine::Sprite> RoundedSprite(const std::string& name, float radius, float shade, float blur = 0.0f) {
  const int size = static_cast<int>(2.0f * (radius + blur) + 16.0f);
  const float half = static_cast<float>(size) * 0.5f;
  const float edge = std::max(1.0f, blur);
  engine::Image image = Paint(size, size, shade, [&](float x, float y) {
    // The box is pulled in by the blur and one more pixel so that the soft edge ends inside the
    // image. With blur 14 the fade runs from 7 pixels inside the edge to 7 outside, while the edge
    // lies 15 pixels from the image's side.
    const float d = RoundedBoxDistance({x, y}, vec2(half), vec2(half - blur - 1.0f), radius);
    return 0.5f - d / edge;
  });
  const float border = radius + blur + 2.0f;
  return engine::Sprite::FromImage(std::move(image), name, vec4(border));
}

// A zero inner radius gives a full disc, a positive one a ring. The centre 64 and outer radius 63
// belong to the size of 128 and must change with it.
std::shared_ptr<engine::Sprite> CircleSprite(const std::string& name, float inner) {
  const int size = 128;
  return engine::Sprite::FromImage(Paint(size, size, 0.0f,
                                         [&](float x, float y) {
                                           const float d = glm::length(vec2(x, y) - vec2(64.0f));
                                           const float outer = 0.5f - (d - 63.0f);
                                           // The smaller of the two coverages keeps only what is
                                           // inside the outer edge and outside the inner one. With
                                           // inner 50 the band is 13 pixels wide, and a pixel at
                                           // distance 50 gets 0.5, half covered.
                                           return inner > 0.0f ? std::min(outer, 0.5f + (d - inner)) : outer;
                                         }),
                                   name);
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  // Clamping t holds the nearest point between the two ends, which rounds the ends of a stroke.
  // The points a and b must differ, or this divides by zero.
  const float t = Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  return glm::length(p - (a + ab * t));
}

std::shared_ptr<engine::Sprite> CheckSprite() {
  return engine::Sprite::FromImage(
      Paint(64, 64, 0.0f,
            [](float x, float y) {
              const vec2 p(x, y);
              // Two strokes share the point (27, 46), and taking the smaller distance joins them
              // without a seam. As y runs down, that shared point is the low corner of the tick.
              const float d = std::min(SegmentDistance(p, {14, 33}, {27, 46}), SegmentDistance(p, {27, 46}, {50, 19}));
              // Half coverage falls 4.5 pixels from the line, so the strokes are 9 pixels wide.
              return 0.5f - (d - 4.5f);
            }),
      "Check");
}

// The sprites are painted when an Art is constructed. It is a local of Showcase::Build, so a
// sprite lives on afterwards only through the images that hold it.
struct Art {
  std::shared_ptr<engine::Sprite> plate = RoundedSprite("Plate", 22.0f, 0.10f);
  std::shared_ptr<engine::Sprite> button = RoundedSprite("Button", 16.0f, 0.18f);
  std::shared_ptr<engine::Sprite> small = RoundedSprite("Small", 10.0f, 0.08f);
  std::shared_ptr<engine::Sprite> shadow = RoundedSprite("Shadow", 22.0f, 0.0f, 14.0f);
  std::shared_ptr<engine::Sprite> circle = CircleSprite("Circle", 0.0f);
  std::shared_ptr<engine::Sprite> ring = CircleSprite("Ring", 50.0f);
  std::shared_ptr<engine::Sprite> check = CheckSprite();
};

// --- UI helpers: rectangles placed from the parent's top-left corner, y down ---

UiRect& Box(engine::Scene& scene, Node* parent, const std::string& name, float x, float y, float w, float h) {
  Node* n = scene.CreateNode(name, parent);
  auto& r = n->AddComponent<UiRect>();
  // Anchors and pivot all sit at the parent's top-left corner, and y is negated because the canvas
  // counts it upwards. A box at x 28, y 222 is therefore placed at (28, -222). Callers that need
  // other anchors pass zeros and call Place or Stretch on the result.
  r.Place({0, 1}, {0, 1}, {0, 1}, {w, h}, {x, -y});
  return r;
}

// Returns the image so that callers can go on to set its fill or take it out of pointer hits.
engine::UiImage& Picture(UiRect& r, const std::shared_ptr<engine::Sprite>& sprite, const vec4& color) {
  auto& image = r.node().AddComponent<engine::UiImage>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

engine::Label& Text(engine::Scene& scene, Node* parent, const std::string& text, float x, float y, float w, float h,
                    float size, const vec4& color, engine::TextAlign align = engine::TextAlign::Left,
                    bool bold = false) {
  UiRect& r = Box(scene, parent, "Text", x, y, w, h);
  auto& label = r.node().AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = align;
  label.bold = bold;
  // Labels stay out of hit testing, so the pointer finds the widget beneath them.
  label.raycastTarget = false;
  return label;
}

// References to locals of the build, passed from helper to helper. No callback may capture it, as
// it is gone once BuildUi returns.
struct Ui {
  engine::Scene& scene;
  Art& art;
};

// Presses the primary pointer on its node's rectangle and holds it there, so that the button
// shows its real pressed look until the player clicks. It waits a few frames first: the window's
// first pointer motion would otherwise land in the same frame and move the press elsewhere.
class HeldPress : public engine::Component {
 public:
  void Start() override { StartRoutine(PressSoon()); }

 private:
  engine::Routine PressSoon() {
    // Each pass waits one frame, three in all, before the rectangle is read.
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame();
    // Without a rectangle there is no place to press, and the routine ends quietly.
    if (const UiRect* r = node().GetComponent<UiRect>()) {
      const vec4 w = r->WorldRect();
      // WorldRect gives a corner and a size, so half the size is added to reach the centre. No
      // release is queued here, which is what keeps the button down.
      node().scene().runtime().input().QueuePointerDown({w.x + w.z * 0.5f, w.y + w.w * 0.5f});
      engine::DebugLog("showcase: holding a press on " + node().name());
    }
  }
};

engine::Button& MakeButton(Ui& ui, Node* parent, const std::string& caption, float x, float y) {
  UiRect& r = Box(ui.scene, parent, caption + "Button", x, y, 200, 64);
  Picture(r, ui.art.button, kAccent);
  auto& button = r.node().AddComponent<engine::Button>();
  Text(ui.scene, &r.node(), caption, 0, 0, 200, 60, 24, kText, engine::TextAlign::Center, true);
  // The caption is captured by value: the parameter may refer to a temporary string that is gone
  // long before a click.
  button.onClick.Subscribe(button, [caption] { engine::DebugLog("showcase: " + caption + " clicked"); });
  return button;
}

// The starting value 0.65 is written out in the fill's anchor, the handle's anchors, the label's
// text and the slider itself. Change them together.
void MakeSlider(Ui& ui, Node* parent) {
  Text(ui.scene, parent, "Volume", 28, 150, 120, 40, 22, kText);
  UiRect& r = Box(ui.scene, parent, "VolumeSlider", 150, 158, 330, 24);
  Picture(r, ui.art.small, kWell);
  auto& slider = r.node().AddComponent<engine::Slider>();
  UiRect& fill = Box(ui.scene, &r.node(), "Fill", 0, 0, 0, 0);
  // With zero size the fill is exactly its anchored span: 65% of the 330 wide track, or 214.5
  // units.
  fill.Place({0, 0}, {0.65f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Picture(fill, ui.art.small, kAccent).raycastTarget = false;
  UiRect& handle = Box(ui.scene, &r.node(), "Handle", 0, 0, 0, 0);
  // The anchors span the track's height, so the 10 is added to its 24, while the anchors share one
  // x, so the 34 is the full width.
  handle.Place({0.65f, 0}, {0.65f, 1}, {0.5f, 0.5f}, {34, 10}, {0, 0});  // 34 x 34 on the 24 px track
  Picture(handle, ui.art.circle, kText);
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  auto& value = Text(ui.scene, parent, "65%", 496, 150, 90, 40, 22, kMuted);
  // Rounding, not truncation, keeps a value such as 0.649 at 65%. The label is captured by
  // reference and has to exist whenever the slider reports a change.
  slider.onValueChanged.Subscribe(value,
                                  [&value](float v) { value.text = std::to_string(std::lround(v * 100)) + "%"; });
  // Set without notifying, so the callback above does not run and the label keeps its written
  // text.
  slider.SetValueWithoutNotify(0.65f);
}

// Only the 44 unit box reacts to clicks. The caption is a separate label beside it, starting 12
// units past the box's right side, and takes no pointer hits.
void MakeToggle(Ui& ui, Node* parent) {
  UiRect& r = Box(ui.scene, parent, "LoopToggle", 28, 222, 44, 44);
  Picture(r, ui.art.small, kWell);
  auto& toggle = r.node().AddComponent<engine::Toggle>();
  UiRect& mark = Box(ui.scene, &r.node(), "Checkmark", 0, 0, 0, 0);
  mark.Stretch(vec4(4.0f));
  toggle.graphic = &Picture(mark, ui.art.check, kTeal);
  toggle.SetIsOnWithoutNotify(true);
  Text(ui.scene, parent, "Loop playback", 84, 222, 220, 44, 22, kText);
}

// A faint full ring lies under a partly filled one of the same size and place. The fill of 0.7 and
// the "70%" text are both fixed and not linked, so they change together.
void MakeRadial(Ui& ui, Node* parent) {
  UiRect& back = Box(ui.scene, parent, "ProgressBack", 318, 208, 72, 72);
  Picture(back, ui.art.ring, vec4(1, 1, 1, 0.12f)).raycastTarget = false;
  UiRect& r = Box(ui.scene, parent, "Progress", 318, 208, 72, 72);
  auto& ring = Picture(r, ui.art.ring, kTeal);
  ring.type = engine::UiImage::Type::Filled;
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillAmount = 0.7f;
  ring.raycastTarget = false;
  Text(ui.scene, parent, "70%", 318, 208, 72, 72, 18, kText, engine::TextAlign::Center, true);
}

// The two tiles differ only in the filter on the second, so the first serves as the comparison.
// They start at x 430 and 504; each caption starts 10 units further left and is 20 wider than the
// tile, which keeps it centred.
void MakeGreyPair(Ui& ui, Node* parent) {
  for (int i = 0; i < 2; ++i) {
    const float x = 430.0f + 74.0f * static_cast<float>(i);
    UiRect& tile = Box(ui.scene, parent, i ? "GreyTile" : "ColourTile", x, 212, 56, 56);
    Picture(tile, ui.art.button, kPads[7]);
    UiRect& dot = Box(ui.scene, &tile.node(), "Dot", 14, 14, 28, 28);
    Picture(dot, ui.art.circle, kPads[2]);
    if (i) tile.node().AddComponent<engine::ColorFilter>();
    Text(ui.scene, parent, i ? "grey" : "colour", x - 10, 270, 76, 22, 15, kMuted, engine::TextAlign::Center);
  }
  Text(ui.scene, parent, "Filter", 590, 226, 100, 30, 18, kMuted);
}

void MakePlaylist(Ui& ui, Node* parent) {
  Text(ui.scene, parent, "Playlist", 28, 300, 300, 30, 22, kMuted, engine::TextAlign::Left, true);
  UiRect& view = Box(ui.scene, parent, "Playlist", 28, 336, 320, 276);
  Picture(view, ui.art.plate, kWell);
  view.node().AddComponent<engine::RectMask>();
  auto& scroll = view.node().AddComponent<engine::ScrollView>();
  scroll.horizontal = false;
  UiRect& content = Box(ui.scene, &view.node(), "Content", 0, 0, 0, 0);
  auto& grid = content.node().AddComponent<engine::GridLayout>();
  // A cell of 304 plus 8 units of padding on both sides fills the view's width of 320.
  grid.cellSize = {304, 44};
  grid.spacing = {0, 6};
  grid.padding = {8, 8, 8, 8};
  grid.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 1;
  const std::array<const char*, 12> names = {"Kick and clap", "Bass walk",  "Bells",      "Choir",
                                             "Shaker",        "Pluck line", "Warm pad",   "Hand drum",
                                             "Whistle",       "Sub drop",   "Glass keys", "Hum"};
  for (size_t i = 0; i < names.size(); ++i) {
    UiRect& row = Box(ui.scene, &content.node(), "Row", 0, 0, 304, 44);
    Picture(row, ui.art.small, kRow);
    // The ninth row starts the eight colours again.
    Picture(Box(ui.scene, &row.node(), "Chip", 10, 10, 24, 24), ui.art.circle, kPads[i % kPads.size()]);
    // Indexes 0 to 8 get a leading zero, giving "01" to "09"; index 9 gives "10".
    const std::string number = std::string(i < 9 ? "0" : "").append(std::to_string(i + 1));
    Text(ui.scene, &row.node(), "Loop " + number + "  " + names[i], 46, 2, 250, 40, 19, kText);
  }
  // The height is read after the rows are added, since it depends on them. Twelve rows of 44,
  // eleven gaps of 6 and 16 of padding come to 610, well over the view's 276, so the list can
  // scroll. The width follows the view through the anchors.
  content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, grid.PreferredSize().y}, {0, 0});
  scroll.content = &content;
  scroll.viewport = &view;
  // The position is a share of the scrollable range, so it is set after the content has its height
  // and the scroll view knows both rectangles.
  scroll.SetNormalizedPosition({0, 0.8f});
}

void MakePads(Ui& ui, Node* parent) {
  Text(ui.scene, parent, "Pads", 372, 300, 300, 30, 22, kMuted, engine::TextAlign::Left, true);
  UiRect& r = Box(ui.scene, parent, "Pads", 372, 336, 320, 160);
  auto& grid = r.node().AddComponent<engine::GridLayout>();
  grid.spacing = {10, 10};
  auto& adaptive = r.node().AddComponent<Code::UI::Utils::AdaptiveGrid>();
  // Four columns by two rows hold the eight colours. The 10 by 10 size given to the pads below is
  // a starting value, as their cells come from the grid.
  adaptive.gridSize = {4, 2};
  for (size_t i = 0; i < kPads.size(); ++i) {
    UiRect& pad = Box(ui.scene, &r.node(), "Pad", 0, 0, 10, 10);
    Picture(pad, ui.art.button, kPads[i]);
    UiRect& dot = Box(ui.scene, &pad.node(), "Dot", 0, 0, 0, 0);
    // Anchored from 30% to 70% of the pad, the dot stays centred and takes 40% of each side at
    // whatever size the grid gives the cell.
    dot.Place({0.3f, 0.3f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(dot, ui.art.circle, vec4(1, 1, 1, 0.85f)).raycastTarget = false;
  }
  auto& note = Text(ui.scene, parent,
                    "Drag a character onto the stage, record your own voice for it, and win new friends "
                    "in the sorting puzzle.",
                    372, 506, 320, 106, 18, kText);
  note.wrap = true;
}

UiRect& MakePanel(Ui& ui, Node* canvas) {
  UiRect& shadow = Box(ui.scene, canvas, "PanelShadow", 0, 0, 0, 0);
  // The shadow is 28 units larger than the panel both ways, 14 per side, and sits 8 lower. It
  // shows 14 to the left and right, 6 above and 22 below. It is made before the panel so that it
  // lies behind it.
  shadow.Place({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {748, 668}, {-10, -24});
  Picture(shadow, ui.art.shadow, vec4(0, 0, 0, 0.45f)).raycastTarget = false;
  UiRect& panel = Box(ui.scene, canvas, "Panel", 0, 0, 0, 0);
  panel.Place({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {720, 640}, {-24, -16});
  Picture(panel, ui.art.plate, kPanel);
  Text(ui.scene, &panel.node(), "Controls", 28, 22, 300, 30, 22, kMuted, engine::TextAlign::Left, true);
  return panel;
}

// The view is 220 by 130, half of the 440 by 260 texture both ways, so the picture keeps its
// proportions. Margins of 8 on both sides make up the frame's width of 236.
void MakeMonitor(Ui& ui, Node* canvas, const std::shared_ptr<engine::RenderTexture>& target) {
  UiRect& frame = Box(ui.scene, canvas, "Monitor", 0, 0, 0, 0);
  frame.Place({0, 0}, {0, 0}, {0, 0}, {236, 176}, {24, 24});
  Picture(frame, ui.art.plate, kPanel);
  UiRect& view = Box(ui.scene, &frame.node(), "View", 8, 8, 220, 130);
  auto& raw = view.node().AddComponent<engine::RawImage>();
  raw.texture = target->texture();
  Text(ui.scene, &frame.node(), "Top camera", 12, 140, 212, 30, 17, kMuted);
}

void BuildUi(engine::Runtime& rt, Art& art, const std::shared_ptr<engine::RenderTexture>& monitor) {
  engine::Scene& scene = rt.scene();
  Node* canvasNode = scene.CreateNode("ShowcaseCanvas");
  auto& canvas = canvasNode->AddComponent<engine::Canvas>();
  // Positions and sizes here are in units of this resolution. At a width of 1280 the panel and its
  // margin take 744 on the right, leaving 536 for the title and the stage.
  canvas.referenceResolution = {1280, 720};
  Ui ui{scene, art};
  Text(scene, canvasNode, "Loopstage", 32, 22, 500, 56, 44, kText, engine::TextAlign::Left, true);
  Text(scene, canvasNode, "engine showcase: widgets, text and a lit scene", 34, 76, 500, 30, 20, kMuted);
  Node* panel = &MakePanel(ui, canvasNode).node();
  MakeButton(ui, panel, "Normal", 28, 64);
  // The press goes through the real input queue, so this button shows the same state a player's
  // press would give it.
  MakeButton(ui, panel, "Pressed", 248, 64).node().AddComponent<HeldPress>();
  MakeButton(ui, panel, "Disabled", 468, 64).interactable = false;
  MakeSlider(ui, panel);
  MakeToggle(ui, panel);
  MakeRadial(ui, panel);
  MakeGreyPair(ui, panel);
  MakePlaylist(ui, panel);
  MakePads(ui, panel);
  MakeMonitor(ui, canvasNode, monitor);
}

// Both shapes stand at negative x, away from the middle the main camera looks at, because the
// panel covers the right of the screen.
void BuildStage(engine::Runtime& rt, const std::shared_ptr<engine::RenderTexture>& monitor) {
  engine::Scene& scene = rt.scene();
  Node* cameraNode = scene.CreateNode("MainCamera");
  auto& camera = cameraNode->AddComponent<engine::Camera>();
  camera.fieldOfView = 40.0f;
  camera.taggedMain = true;
  camera.backgroundColor = {0.08f, 0.09f, 0.15f, 1.0f};
  cameraNode->SetLocalPosition({0, 0, 6});
  camera.LookAt({0, 0, 0});

  Node* sphere = scene.CreateNode("Sphere");
  auto& ball = sphere->AddComponent<engine::MeshRenderer>();
  ball.mesh = engine::meshes::Sphere(0.95f, 48, 32);
  ball.color = {1.0f, 0.52f, 0.28f, 1.0f};
  ball.glossiness = 0.55f;
  sphere->SetLocalPosition({-2.24f, 0.36f, 0});

  Node* capsule = scene.CreateNode("Capsule");
  auto& pill = capsule->AddComponent<engine::MeshRenderer>();
  pill.mesh = engine::meshes::Capsule(0.34f, 1.4f, 32, 12);
  pill.color = {0.30f, 0.78f, 0.74f, 1.0f};
  capsule->SetLocalPosition({-1.3f, -0.55f, -0.8f});
  capsule->SetLocalRotation(glm::angleAxis(glm::radians(-18.0f), glm::vec3(0, 0, 1)));
  // The tween starts from the height set above, so the position has to come first. The capsule
  // swings between -0.55 and -0.35, and the loop count of -1 repeats this without end.
  engine::tweens::LocalMoveY(*capsule, -0.35f, 1.6f)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);

  Node* topNode = scene.CreateNode("TopCamera");
  auto& top = topNode->AddComponent<engine::Camera>();
  top.fieldOfView = 45.0f;
  top.depth = -1.0f;
  // Sends this camera's view into the shared texture instead of the screen.
  top.targetTexture = monitor;
  top.backgroundColor = {0.13f, 0.15f, 0.24f, 1.0f};
  topNode->SetLocalPosition({-1.6f, 4.2f, 2.2f});
  // Aims between the sphere at x -2.24 and the capsule at x -1.3, so both come into the small
  // view.
  top.LookAt({-1.6f, -0.1f, 0});
}

}  // namespace

// The art set and this handle to the texture end with the call; the texture is shared with the
// camera that draws into it.
void Showcase::Build(engine::Runtime& runtime, const engine::Options& /*options*/) {
  Art art;
  auto monitor = std::make_shared<engine::RenderTexture>(440, 260);
  BuildStage(runtime, monitor);
  BuildUi(runtime, art, monitor);
}

}  // namespace scene

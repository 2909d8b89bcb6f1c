/*
 * Builds interface nodes from a Place, which holds anchors, pivot, size and offset. Rect makes the
 * bare node, Image and Text put a graphic on it, and Button, Slider and Dialog are put together
 * from those. The helpers return the component or node they made, so a caller can adjust it or
 * subscribe later. Sizes of inner pieces are worked out once from the Place, while a dialog's card
 * is also rescaled through its layout callback.
 */
#include "scene/UiKit.h"

#include <algorithm>

#include "app/ClickSound.h"
#include "app/DialogSounds.h"
#include "app/PressFeedback.h"
#include "app/ResponsiveLayout.h"
#include "pad/StageShield.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/Theme.h"

// Anchors and pivot share one point, so pos is the distance from that point of the parent to the
// same point of the rectangle. With anchor {1, 1}, negative values move it left and down.
Place Place::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) { return Place{anchor, anchor, anchor, size, pos}; }

// Insets run left, bottom, right, top. Size is the difference from the anchored area, so insets of
// 32, 6, 32, 6 give -64 by -12. A negative inset reaches outside: the dialog title's 32, -82, 32,
// 30 on the top edge gives a strip 52 high, from 30 to 82 below it.
Place Place::Span(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec4 insets) {
  Place p;
  p.anchorMin = anchorMin;
  p.anchorMax = anchorMax;
  p.pivot = glm::vec2(0.5f);
  p.size = glm::vec2(-(insets.x + insets.z), -(insets.y + insets.w));
  p.pos = glm::vec2((insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f);
  return p;
}

Place Place::Fill(glm::vec4 insets) { return Span(glm::vec2(0.0f), glm::vec2(1.0f), insets); }

engine::Node* UiKit::Rect(engine::Node* parent, const std::string& name, const Place& place) {
  engine::Node* node = engine::Runtime::Get().scene().CreateNode(name, parent);
  node->AddComponent<engine::UiRect>().Place(place.anchorMin, place.anchorMax, place.pivot, place.size, place.pos);
  return node;
}

// An empty sprite name leaves a flat rectangle of the colour, as used for the dialog's shade and
// the slider's touch band.
engine::UiImage& UiKit::Image(engine::Node* parent, const std::string& name, const Place& place,
                              const std::string& sprite, const glm::vec4& color) {
  engine::Node* node = Rect(parent, name, place);
  auto& image = node->AddComponent<engine::UiImage>();
  if (!sprite.empty()) image.sprite = Theme::Sprite(sprite);
  image.color = color;
  return image;
}

// For decoration: it lets the pointer through to what lies beneath and keeps the sprite's
// proportions.
engine::UiImage& UiKit::Picture(engine::Node* parent, const std::string& name, const Place& place,
                                const std::string& sprite, const glm::vec4& color) {
  auto& image = Image(parent, name, place, sprite, color);
  image.raycastTarget = false;
  image.preserveAspect = true;
  return image;
}

// Takes no pointer input, so a caption does not come between the pointer and its button.
engine::Label& UiKit::Text(engine::Node* parent, const std::string& name, const Place& place, const std::string& text,
                           float size, const glm::vec4& color, engine::TextAlign align, bool bold) {
  engine::Node* node = Rect(parent, name, place);
  auto& label = node->AddComponent<engine::Label>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.alignment = align;
  label.bold = bold;
  label.raycastTarget = false;
  return label;
}

// Icon and caption are sized from place.size, so the Place should carry a real size, as At gives,
// not the differences Span makes. A null onClick is allowed for callers that subscribe themselves.
engine::Button& UiKit::Button(engine::Node* parent, const std::string& name, const Place& place,
                              const std::string& plate, const glm::vec4& color, const std::string& icon,
                              const std::string& caption, std::function<void()> onClick) {
  // Pivoted at its centre (same rectangle), so that a press squashes it towards its middle.
  Place centred = place;
  // For a size of 76 at {-150, -56} from the top right corner, the centre becomes {-188, -94}.
  // With split anchors the size is only a difference and could not give this shift, so those
  // places keep their pivot.
  if (place.anchorMin == place.anchorMax) {
    centred.pos += (glm::vec2(0.5f) - place.pivot) * place.size;
    centred.pivot = glm::vec2(0.5f);
  }
  auto& image = Image(parent, name, centred, plate, color);
  engine::Node* node = &image.node();
  auto& button = node->AddComponent<engine::Button>();
  node->AddComponent<Code::UI::Utils::PressFeedback>();
  if (onClick) button.onClick.Subscribe(button, std::move(onClick));
  node->AddComponent<ClickSound>();
  const float side = std::min(place.size.x, place.size.y);
  if (!icon.empty()) {
    const glm::vec2 iconSize(side * 0.62f);
    const bool alone = caption.empty();
    const glm::vec2 anchor = alone ? glm::vec2(0.5f) : glm::vec2(0.0f, 0.5f);
    // Beside a caption the icon's centre stands half a side from the left edge. At made the pivot
    // the left edge, hence the reset on the next line.
    Place at = Place::At(anchor, iconSize, alone ? glm::vec2(0.0f) : glm::vec2(side * 0.5f, 0.0f));
    at.pivot = glm::vec2(0.5f);
    Picture(node, "Icon", at, icon, Theme::White());
  }
  if (!caption.empty()) {
    const glm::vec4 insets = icon.empty() ? glm::vec4(12, 4, 12, 4) : glm::vec4(side * 0.95f, 4, 14, 4);
    // One line; a caption longer than the plate takes a smaller type instead of wrapping out of it.
    const float room = place.size.x - insets.x - insets.z;
    // On a 320x78 button with an icon the room is about 232 and the type starts at 29.6; a caption
    // measuring 290 wide drops to about 23.7.
    float size = side * 0.38f;
    // Must match the label made below, bold and unwrapped, or the measured width would not be the
    // drawn one.
    engine::TextDraw style;
    style.size = size;
    style.bold = true;
    style.wrap = false;
    const float width = engine::MeasureText(caption, style, 0.0f).x;
    // The second test keeps an empty measurement from being a divisor when the room is negative.
    if (width > room && width > 0.0f) size *= room / width;
    Text(node, "Caption", Place::Fill(insets), caption, size, Theme::White(), engine::TextAlign::Center, true).wrap =
        false;
  }
  return button;
}

// The outer node carries the Slider and the touch band; the visible pieces are its descendants and
// pass the pointer by. For a 300x24 track the handle is 36 a side and the band 336 wide.
engine::Slider& UiKit::Slider(engine::Node* parent, const std::string& name, const Place& place,
                              std::function<void(float)> onChanged) {
  // The control takes the pointer over a band taller than the track and wider by the handle's
  // half on each side, so the handle can be grabbed whole at either end and a finger need not
  // hit the thin track.
  const float handleSide = place.size.y * 1.5f;
  Place hitPlace = place;
  hitPlace.size = glm::vec2(place.size.x + handleSide, std::max(place.size.y, kMinHit));
  // Drawn with zero alpha: there to be hit, not seen.
  auto& hit = Image(parent, name, hitPlace, "", Theme::White(0.0f));
  engine::Node* node = &hit.node();
  auto& slider = node->AddComponent<engine::Slider>();
  // Keeps the requested size, centred in the larger band.
  auto& track = Image(node, "Track", Place::At({0.5f, 0.5f}, place.size), "UI/Slider/Track", Theme::White());
  track.raycastTarget = false;
  engine::Node* fillArea = Rect(&track.node(), "FillArea", Place::Fill(glm::vec4(6, 6, 6, 6)));
  auto& fill = Image(fillArea, "Fill", Place::Fill(), "UI/Slider/Fill", Theme::Primary());
  fill.raycastTarget = false;
  engine::Node* handleArea =
      Rect(&track.node(), "HandleArea", Place::Fill(glm::vec4(place.size.y * 0.5f, 0, place.size.y * 0.5f, 0)));
  auto& handle =
      Image(handleArea, "Handle", Place::At({0.0f, 0.5f}, glm::vec2(handleSide)), "UI/Slider/Handle", Theme::White());
  handle.raycastTarget = false;
  slider.fillRect.Reset(fill.node().GetComponent<engine::UiRect>());
  slider.handleRect.Reset(handle.node().GetComponent<engine::UiRect>());
  // The handle rather than the band, whose zero alpha would hide any tint.
  slider.targetGraphic.Reset(&handle);
  if (onChanged) slider.onValueChanged.Subscribe(slider, std::move(onChanged));
  return slider;
}

// Returns the full-window shade, not the card; contents go under its "Card" child. The dialog is
// left active, so the caller hides it if it should start closed.
engine::Node* UiKit::Dialog(engine::Node* parent, const std::string& name, glm::vec2 cardSize,
                            const std::string& title) {
  auto& dim = Image(parent, name, Place::Fill(), "", Theme::Shade(0.55f));
  engine::Node* root = &dim.node();
  root->AddComponent<StageShield>();
  root->AddComponent<DialogSounds>();
  auto& card = Image(root, "Card", Place::At({0.5f, 0.5f}, cardSize), "UI/Panel", Theme::Plate());
  // The card is designed for a 1280x720 window; in a smaller or narrower one it shrinks whole.
  auto& layout = root->AddComponent<Code::UI::Utils::ResponsiveLayout>();
  engine::Node* cardNode = &card.node();
  // Captures by value because it runs long after this call. A 740x520 card in a 600x900 window
  // gets min(1, 0.77, 1.67), so 0.77; the 1 keeps large windows from enlarging it.
  layout.onLayout = [cardNode, cardSize](glm::vec2 window) {
    constexpr float kMargin = 16.0f;
    const float scale = std::min({1.0f, (window.x - 2 * kMargin) / cardSize.x, (window.y - 2 * kMargin) / cardSize.y});
    cardNode->SetLocalScale({scale, scale, 1.0f});
  };
  // The callback was set after the component was added, so the first layout is asked for here.
  layout.Relayout();
  // Below the panel's inner edge line, which runs 24 px under the card's top.
  Text(&card.node(), "Title", Place::Span({0, 1}, {1, 1}, glm::vec4(32, -82, 32, 30)), title, 40, Theme::Ink(),
       engine::TextAlign::Center, true);
  return root;
}

// Takes the larger of the two ratios, so the picture fills the window and the excess hangs over
// evenly on both sides. Without a sprite it assumes 16:9: a 1000x1000 window gives about
// 1778x1000.
void UiKit::Cover(engine::UiImage& backdrop, glm::vec2 window) {
  const glm::vec2 picture = backdrop.sprite ? backdrop.sprite->size() : glm::vec2(16.0f, 9.0f);
  const float scale = std::max(window.x / picture.x, window.y / picture.y);
  backdrop.node().GetComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, picture * scale,
                                                        {0.0f, 0.0f});
}

#include "platform/ui/DrawnBoxes.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace engine {

namespace {

constexpr float kVisibleAlpha = 0.02f;
constexpr float kCoverAlpha = 0.5f;  // an image at least this opaque hides what lies under it

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec2 lo = glm::max(glm::vec2(a.x, a.y), glm::vec2(b.x, b.y));
  const glm::vec2 hi = glm::min(glm::vec2(a.x + a.z, a.y + a.w), glm::vec2(b.x + b.z, b.y + b.w));
  return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// The block of text the label draws, placed in its rectangle as the canvas places it.
glm::vec4 InkRect(const Label& label, const glm::vec4& rect) {
  const TextLayout layout(label.text, label.Style(), rect.z);
  const glm::vec2 size = layout.size();
  const int column = static_cast<int>(label.alignment) % 3;
  const int row = static_cast<int>(label.alignment) / 3;
  float x = rect.x;
  if (column == 1) x = rect.x + (rect.z - size.x) * 0.5f;
  if (column == 2) x = rect.x + rect.z - size.x;
  float top = rect.y + rect.w;
  if (row == 1) top = rect.y + (rect.w + size.y) * 0.5f;
  if (row == 2) top = rect.y + size.y;
  return {x, top - size.y, size.x, size.y};
}

class Walker {
 public:
  explicit Walker(glm::vec2 screen) : screen_(0.0f, 0.0f, screen.x, screen.y) {
    parents_.push_back({DrawnBoxes::Kind::Screen, "", "", screen_, screen_, screen_});
  }

  void Walk(Node& node, const std::string& path, float alpha, const glm::vec4& clip) {
    if (!node.activeSelf() || node.pendingDestroy()) return;
    for (CanvasGroup* g : node.GetComponents<CanvasGroup>())
      if (g->enabled()) alpha *= g->alpha;
    if (alpha <= kVisibleAlpha) return;
    const std::string own = path.empty() ? node.name() : path + "/" + node.name();
    const UiRect* rect = node.GetComponent<UiRect>();
    glm::vec4 cut = clip;
    if (RectMask* mask = node.GetComponent<RectMask>(); mask && mask->enabled() && rect)
      cut = Intersect(clip, rect->WorldRect());
    const size_t depth = parents_.size();
    if (rect) Visit(node, own, *rect, alpha, cut);
    for (size_t i = 0; i < node.childCount(); ++i) Walk(*node.child(i), own, alpha, cut);
    parents_.resize(depth);
  }

  std::vector<DrawnBoxes::Entry> entries;

 private:
  void Visit(Node& node, const std::string& path, const UiRect& rect, float alpha, const glm::vec4& clip) {
    const glm::vec4 area = rect.WorldRect();
    const UiImage* image = node.GetComponent<UiImage>();
    const bool drawn = image && image->enabled() && image->DrawColor().a * alpha > kVisibleAlpha;
    // A modal backdrop: it takes every touch, or hides everything behind it.
    if (drawn && (image->raycastTarget || image->DrawColor().a * alpha >= kCoverAlpha) && Covers(area)) entries.clear();
    const Component* control = Control(node);
    if (drawn && image->DrawColor().a * alpha >= kCoverAlpha) Cover(Intersect(area, clip), path);
    if (control && Shown(area, clip)) {
      entries.push_back({{DrawnBoxes::Kind::Control, path, "", area, area, clip}, parents_.back(), {}});
      parents_.push_back(entries.back().box);
    } else if (drawn) {
      parents_.push_back({DrawnBoxes::Kind::Card, path, "", area, Face(*image, area), clip});
    }
    const Label* label = node.GetComponent<Label>();
    if (label && label->enabled() && !label->text.empty() && label->DrawColor().a * alpha > kVisibleAlpha) {
      const glm::vec4 ink = InkRect(*label, area);
      // A label on its own button's node lies in that button.
      const DrawnBoxes::Box& parent = parents_.back().path == path && parents_.size() > 1 && !control
                                          ? parents_[parents_.size() - 2]
                                          : parents_.back();
      if (Shown(ink, clip))
        entries.push_back({{DrawnBoxes::Kind::Label, path, label->text, ink, ink, clip}, parent, {}});
    }
  }

  // Inside the rim its sprite names, scaled as the canvas scales the slice borders: drawn at
  // borderScale whatever the node's scale, and shrunk together in a rectangle smaller than they.
  static glm::vec4 Face(const UiImage& image, const glm::vec4& area) {
    const Sprite* sprite = image.activeSprite().get();
    if (!sprite || image.type != UiImage::Type::Sliced) return area;
    const glm::vec4 b = sprite->border * image.borderScale;
    glm::vec4 f = sprite->face * image.borderScale;
    if (b.x + b.z > area.z) {
      f.x *= area.z / (b.x + b.z);
      f.z *= area.z / (b.x + b.z);
    }
    if (b.y + b.w > area.w) {
      f.y *= area.w / (b.y + b.w);
      f.w *= area.w / (b.y + b.w);
    }
    return {area.x + f.x, area.y + f.y, std::max(0.0f, area.z - f.x - f.z), std::max(0.0f, area.w - f.y - f.w)};
  }

  // A button, toggle or slider, or a node that takes pointer events of its own (a pad item).
  static const Component* Control(const Node& node) {
    if (const Selectable* s = node.GetComponent<Selectable>(); s && s->enabled()) return s;
    if (const PointerEvents* p = node.GetComponent<PointerEvents>(); p && p->enabled()) return p;
    return nullptr;
  }

  // An image drawn over earlier boxes (not over its own ancestors): inside the control that
  // holds it, it is that control's look and hides what it covers whole (a switch's knob over the
  // name it stands on, a padlock over an item's badge); from outside it covers them, which the
  // report says.
  void Cover(const glm::vec4& cover, const std::string& path) {
    const std::string owner = OwningControl();
    std::erase_if(entries, [&](DrawnBoxes::Entry& e) {
      if (Within(path, e.box.path)) return false;
      const glm::vec4 seen = Intersect(e.box.rect, e.box.clip);
      const glm::vec4 under = Intersect(seen, cover);
      if (under.z <= 1.0f || under.w <= 1.0f) return false;
      if (!owner.empty() && (e.box.path == owner || Within(e.box.path, owner))) return Inside(seen, cover);
      if (e.coveredBy.empty()) e.coveredBy = path;
      return false;
    });
  }
  // The path of the nearest control above the node being visited, or none.
  std::string OwningControl() const {
    for (auto it = parents_.rbegin(); it != parents_.rend(); ++it)
      if (it->kind == DrawnBoxes::Kind::Control) return it->path;
    return {};
  }
  // Whether `path` lies below `ancestor`.
  static bool Within(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 &&
           path[ancestor.size()] == '/';
  }
  static bool Inside(const glm::vec4& r, const glm::vec4& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.z <= outer.x + outer.z && r.y + r.w <= outer.y + outer.w;
  }

  bool Covers(const glm::vec4& r) const {
    return r.x <= screen_.x + 1.0f && r.y <= screen_.y + 1.0f && r.x + r.z >= screen_.z - 1.0f &&
           r.y + r.w >= screen_.w - 1.0f;
  }
  static bool Shown(const glm::vec4& r, const glm::vec4& clip) {
    const glm::vec4 seen = Intersect(r, clip);
    return seen.z > 0.0f && seen.w > 0.0f;
  }

  glm::vec4 screen_;
  std::vector<DrawnBoxes::Box> parents_;
};

}  // namespace

const char* DrawnBoxes::KindName(Kind kind) {
  switch (kind) {
    case Kind::Control:
      return "control";
    case Kind::Label:
      return "label";
    case Kind::Card:
      return "card";
    case Kind::Screen:
      return "screen";
  }
  return "screen";
}

std::vector<DrawnBoxes::Entry> DrawnBoxes::Collect(glm::vec2 screenSize) {
  Canvas::LayoutAll();
  Walker walker(screenSize);
  const glm::vec4 screen(0.0f, 0.0f, screenSize.x, screenSize.y);
  for (Canvas* c : Canvas::ActiveCanvases()) walker.Walk(c->node(), "", 1.0f, screen);
  return walker.entries;
}

}  // namespace engine

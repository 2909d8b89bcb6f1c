/*
 * Turns a point or an item into a normalized scroll position and applies it at once or over
 * several frames. The item overload converts the item's centre into content units and hands it to
 * the point overload, which does the arithmetic for each axis. The lerp tests its Ref to the view
 * after every wait, because the view can be destroyed between frames.
 */
#include "app/ScrollViewFocusFunctions.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"

glm::vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(engine::ScrollView& scrollView,
                                                                   glm::vec2 focusPoint) {
  glm::vec2 result = scrollView.normalizedPosition();
  engine::UiRect* content = scrollView.content.get();
  if (!content) return result;
  const engine::UiRect* viewport = content->ParentRect();
  glm::vec2 contentSize = content->size();
  const glm::vec2 viewportSize = viewport ? viewport->size() : glm::vec2(0.0f);
  const glm::vec2 scale(content->node().localScale());
  // The size and the focus point are in the content's own units, so both are scaled before they
  // meet the viewport's size.
  contentSize *= scale;
  focusPoint *= scale;
  // Content 1000 wide in a viewport of 400 can scroll by 600: a focus at 500 gives (500 - 200) /
  // 600 = 0.5, and one at 100 clamps to 0. The size test also keeps the divisor above zero.
  if (scrollView.horizontal && contentSize.x > viewportSize.x)
    result.x = std::clamp((focusPoint.x - viewportSize.x * 0.5f) / (contentSize.x - viewportSize.x), 0.0f, 1.0f);
  if (scrollView.vertical && contentSize.y > viewportSize.y)
    result.y = std::clamp((focusPoint.y - viewportSize.y * 0.5f) / (contentSize.y - viewportSize.y), 0.0f, 1.0f);
  return result;
}

glm::vec2 ScrollViewFocusFunctions::CalculateFocusedScrollPosition(engine::ScrollView& scrollView,
                                                                   engine::UiRect& item) {
  engine::UiRect* content = scrollView.content.get();
  if (!content) return scrollView.normalizedPosition();
  const glm::vec4 r = item.rect();
  const glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
  glm::vec2 point = content->WorldToLocal(item.LocalToWorld(centre));
  // Moves the origin from the pivot to the bottom-left corner: with width 1000 and pivot 0.5, -200
  // becomes 300.
  point += content->size() * content->pivot();
  return CalculateFocusedScrollPosition(scrollView, point);
}

void ScrollViewFocusFunctions::FocusOnItem(engine::ScrollView& scrollView, engine::UiRect& item) {
  scrollView.SetNormalizedPosition(CalculateFocusedScrollPosition(scrollView, item));
}

engine::Routine ScrollViewFocusFunctions::FocusOnItemRoutine(engine::ScrollView& scrollView, engine::UiRect& item,
                                                             float speed) {
  const glm::vec2 target = CalculateFocusedScrollPosition(scrollView, item);
  co_await LerpToScrollPositionRoutine(scrollView, target, speed);
}

engine::Routine ScrollViewFocusFunctions::LerpToScrollPositionRoutine(engine::ScrollView& scrollView, glm::vec2 target,
                                                                      float speed) {
  const engine::Ref<engine::ScrollView> view(&scrollView);
  const glm::vec2 start = scrollView.normalizedPosition();
  float t = 0.0f;
  while (t < 1.0f) {
    if (!view) co_return;
    // At t = 0.5 the view has already covered 0.75 of the distance.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    view->SetNormalizedPosition(start + (target - start) * eased);
    co_await engine::NextFrame();
    t += speed * engine::Runtime::Get().time().unscaledDeltaTime();
  }
  // The loop ends once t reaches 1 without applying that step, so the exact target is set here.
  if (view) view->SetNormalizedPosition(target);
}

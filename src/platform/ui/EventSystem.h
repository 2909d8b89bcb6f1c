#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Node;
class Runtime;

// The UI's pointer event system. Each frame, after input is applied, it lays out every canvas,
// ray-casts the UI under the primary pointer and sends pointer down, up, click, drag begin,
// drag, drag end, drop and wheel scrolls to the handlers (see PointerHandlers.h). It lays the canvases out
// again after the frame's updates, routines and tweens, so drawing sees the final placement.
// When the runtime has a renderer, the event system adds the UI's drawing to its overlay.
class EventSystem : public Service {
 public:
  // Pixels the pointer must move from the press before a drag begins, at 720 pixels of
  // screen height; scaled up on denser (bigger) screens.
  float pixelDragThreshold = 10.0f;

  // Adds the hits of something outside the UI (objects of the 3D or 2D world under the pixel,
  // nearest first). They count as lying behind every canvas.
  using Raycaster = std::function<void(glm::vec2 pixel, std::vector<UiHit>& hits)>;

  explicit EventSystem(Runtime& runtime) : runtime_(runtime) {}

  // The event system of the current runtime, or null.
  static EventSystem* current();

  // Every pointer target under the point, front to back: the UI, then the added raycasters'.
  std::vector<UiHit> RaycastAll(glm::vec2 pixel) const;
  void AddRaycaster(Raycaster raycaster) { raycasters_.push_back(std::move(raycaster)); }
  // True when some pointer target is under the point.
  bool IsPointerOverUi(glm::vec2 pixel) const { return !RaycastAll(pixel).empty(); }
  float DragThreshold() const;
  // The state of the current press (valid while the pointer is held).
  const PointerEventData& pointer() const { return data_; }
  bool pressed() const { return pressed_; }

  void BeforeFrame() override;
  void EarlyUpdate() override;
  void LateUpdate() override;

 private:
  void Press(glm::vec2 position);
  void Move(glm::vec2 position);
  void Release(glm::vec2 position);
  void Track(glm::vec2 position);
  void Scroll(glm::vec2 position, glm::vec2 notches);

  Runtime& runtime_;
  std::vector<Raycaster> raycasters_;
  PointerEventData data_;
  bool pressed_ = false;
  bool drawing_ = false;  // the UI is one of the renderer's overlay passes
  Ref<Node> upTarget_;
  Ref<Node> clickTarget_;
};

}  // namespace engine

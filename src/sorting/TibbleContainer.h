#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "sorting/Tibble.h"

namespace engine {
class AudioPlayer;
class Camera;
}  // namespace engine

namespace Scripts::Game::Sorting {

// A container of the sorting puzzle as the player sees it: a stack of creatures in fixed slots,
// bottom first. It decides nothing: it reports the pointer (a drag starting, moving, a release
// over it, a drag ending) to the level manager that made it, and shows what the manager's board
// decided: a lifted run, a landing, a red ping, the glow and the loop of a full container.
class TibbleContainer : public engine::Component,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDropHandler {
 public:
  static constexpr float kPointerDistance = 130.0f;  // from the camera to the plane of the board

  // designer-set
  int maxTibbleCount = 4;
  int tibbleDragSortingOrder = 6;
  std::string tibbleTemplate;                           // template of the creatures
  std::vector<engine::Ref<engine::Node>> tibblePoints;  // slots, bottom first
  engine::Ref<engine::AudioPlayer> audioSource;
  engine::Ref<engine::Node> fullGlow;  // shown while the container is full of one kind

  // Fills the container from its starting kinds, bottom first; None entries are skipped.
  void Init(const std::vector<CharacterType>& tibbles);
  // Puts a run in the slots above the top; false (and nothing changes) when it does not fit.
  bool AddTibble(const std::shared_ptr<TibbleList>& tibbles);
  // Pops the top run, former top first, drawn above the board while it is carried; false when
  // the container is empty.
  bool GetTibbles(std::shared_ptr<TibbleList>& tibbles);
  // Flashes the top creature red, for a run refused here (another kind, or no room for it).
  void PingTop();
  // Stands the container (and the creatures in it) at a new world position.
  void MoveTo(const glm::vec3& world);
  // Full of one kind: the glow shows and the kind's sound loops (following the side switch),
  // or both stop.
  void ShowFull(bool full);
  // The glow of a full container swells by `scale` and settles again within `seconds`.
  void Flare(float scale, float seconds);
  // Fades the container's sound out over `time` seconds.
  void StopSound(float time);
  // Moves the top `count` creatures onto `to` in the order they came, without the rules: undo
  // uses it to take a landing back.
  void GiveBack(int count, TibbleContainer& to);

  const std::vector<engine::Ref<Tibble>>& Tibbles() const { return _tibbles; }
  // The kinds of the stack, bottom first.
  std::vector<CharacterType> Kinds() const;
  bool IsFull() const { return _full; }
  // The run lifted by the last drag that started here (the list the hand carries).
  const std::shared_ptr<TibbleList>& TibblesInHand() const { return _tibblesInHand; }

  // What the pointer does here, for the level manager.
  engine::Event<TibbleContainer&>& OnDragStarted() { return _onDragStarted; }
  engine::Event<const glm::vec3&>& OnDragged() { return _onDragged; }  // the pointer on the board's plane
  engine::Event<TibbleContainer&>& OnDroppedOn() { return _onDroppedOn; }
  engine::Event<TibbleContainer&>& OnDragEnded() { return _onDragEnded; }

  void OnBeginDrag(engine::PointerEventData& event) override;
  void OnDrag(engine::PointerEventData& event) override;
  void OnDrop(engine::PointerEventData& event) override;
  // A drag released over something that takes no drop (a button, say) still sends the run home.
  void OnEndDrag(engine::PointerEventData& event) override;

 private:
  void OnModeChange();
  float SoundGetter() const;
  void SoundSetter(float value);
  glm::vec3 SlotPosition(std::size_t slot) const;

  std::vector<engine::Ref<Tibble>> _tibbles;  // the stack; the top is the back
  std::shared_ptr<TibbleList> _tibblesInHand;
  engine::Ref<engine::Camera> _camera;
  bool _full = false;
  bool _followsModeChange = false;
  engine::Event<TibbleContainer&> _onDragStarted;
  engine::Event<const glm::vec3&> _onDragged;
  engine::Event<TibbleContainer&> _onDroppedOn;
  engine::Event<TibbleContainer&> _onDragEnded;
};

}  // namespace Scripts::Game::Sorting

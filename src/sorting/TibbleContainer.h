#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "sorting/Tibble.h"

namespace engine {
class AudioPlayer;
class Camera;
}  // namespace engine

namespace Scripts::Game::Sorting {

// A container of the sorting puzzle: a stack of creatures in fixed slots, bottom first. A drag
// that starts here lifts the whole top run; a release here lands the whole run when it fits on
// an empty container or on a top of its kind, and otherwise sends it back. Once full of one
// kind the container loops that kind's sound and takes part in nothing more.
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
  // Lands a run; false (and nothing changes) when it does not fit.
  bool AddTibble(const std::shared_ptr<TibbleList>& tibbles);
  // Pops the top run, former top first; false when the container is empty.
  bool GetTibbles(std::shared_ptr<TibbleList>& tibbles);
  // Ready: empty, or holding at least maxTibbleCount creatures all of one kind.
  bool AreAllElementsEqual() const;
  // Fades the container's sound out over `time` seconds.
  void StopSound(float time);
  // Moves the top `count` creatures onto `to` in the order they came, without the rules: undo
  // uses it to take a landing back. A container that stops being full falls silent.
  void GiveBack(int count, TibbleContainer& to);

  const std::vector<engine::Ref<Tibble>>& Tibbles() const { return _tibbles; }
  // The kinds of the stack, bottom first.
  std::vector<CharacterType> Kinds() const;
  bool IsFull() const { return !_tibbles.empty() && AreAllElementsEqual(); }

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
  void BecomeFull();

  std::vector<engine::Ref<Tibble>> _tibbles;  // the stack; the top is the back
  std::shared_ptr<TibbleList> _tibblesInHand;
  engine::Ref<engine::Camera> _camera;
  bool _followsModeChange = false;
};

}  // namespace Scripts::Game::Sorting

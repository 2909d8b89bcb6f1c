#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "content/CharacterType.h"
#include "content/GameModeType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace Scripts::Game::Sorting {

class TibbleContainer;

// One creature of the sorting puzzle: a flat picture of its kind's icon for the current side.
// It belongs to a container, which places it in a slot, or for a while to the hand.
class Tibble : public engine::Component {
 public:
  // The flash of a run refused by a container (its top of another kind, or no room).
  static constexpr glm::vec4 kRefusedRed{1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr float kRefusedPingTime = 0.5f;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // set in the template

  // Called once, right after the creature is made: keeps the kind and follows the side switch.
  void Init(CharacterType type);
  // Makes the creature a member of the container, at the world position `positon`.
  void Setup(class TibbleContainer* container, const glm::vec3& positon);
  // Back to the home position of the last Setup.
  void GoBack();
  // -1 is the order the creature had at Init.
  void SetSortingOrder(int order = -1);
  // Flashes towards the colour and back in `time` seconds; a ping while one runs is dropped.
  void ColorPing(const glm::vec4& color, float time);

  CharacterType Type() const { return _type; }
  class TibbleContainer* TibbleContainer() const {
    return _tibbleContainer.get();
  }
  bool ColorPinging() const { return _colorPing; }

 private:
  void OnGameModeChanged(GameModeType mode);

  CharacterType _type = CharacterType::None;
  engine::Ref<class TibbleContainer> _tibbleContainer;
  glm::vec3 _position{0.0f};
  int _startSortingOrder = 0;
  bool _colorPing = false;
};

// A run of creatures as the container and the hand share it: the very same list object.
using TibbleList = std::vector<engine::Ref<Tibble>>;

}  // namespace Scripts::Game::Sorting

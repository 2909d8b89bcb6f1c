/*
 * Keeps one creature's picture, owner and home position in step. Init fixes the kind and resting
 * order, Setup records the owner and home at each landing, and GoBack returns to that home after a
 * drag.
 */
#include "sorting/Tibble.h"

#include "app/Configuration.h"
#include "app/PlayMode.h"
#include "platform/core/Node.h"
#include "platform/core/Tweens.h"
#include "platform/render/SpriteRenderer.h"
#include "sorting/TibbleContainer.h"

namespace Scripts::Game::Sorting {

void Tibble::Init(CharacterType type) {
  _type = type;
  // Recorded before any drag can raise the order, because SetSortingOrder(-1) restores this value.
  if (engine::SpriteRenderer* renderer = spriteRenderer.get()) _startSortingOrder = renderer->sortingOrder;
  PlayMode& playMode = PlayMode::Get();
  playMode.OnSideChange().Subscribe(*this, [this](GameModeType mode) { OnGameModeChanged(mode); });
  OnGameModeChanged(playMode.Side());
}

void Tibble::OnGameModeChanged(GameModeType mode) {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  const auto catalogue = Configuration::Data();
  if (!renderer || !catalogue) return;
  // A kind without an entry for this side keeps its previous picture.
  if (const auto* info = catalogue->GetCharacterInfo(mode, _type)) renderer->sprite = info->Icon();
}

void Tibble::Setup(class TibbleContainer* container, const glm::vec3& positon) {
  _tibbleContainer.Reset(container);
  if (container) node().SetParent(&container->node(), true);
  // Placed after the change of parent, so the final world position does not depend on the parent's
  // transform.
  node().SetWorldPosition(positon);
  _position = positon;
}

void Tibble::GoBack() { node().SetWorldPosition(_position); }

void Tibble::SetSortingOrder(int order) {
  if (engine::SpriteRenderer* renderer = spriteRenderer.get())
    renderer->sortingOrder = order == -1 ? _startSortingOrder : order;
}

void Tibble::ColorPing(const glm::vec4& color, float time) {
  engine::SpriteRenderer* renderer = spriteRenderer.get();
  if (_colorPing || !renderer) return;
  _colorPing = true;
  // Two yoyo loops of half the time each: 0.5 seconds means 0.25 towards the colour and 0.25 back.
  // The flag blocks a second ping, which would otherwise take the tinted colour as its starting
  // point.
  engine::tweens::SpriteColor(*renderer, color, time * 0.5f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([this] {
    _colorPing = false;
  });
}

}  // namespace Scripts::Game::Sorting

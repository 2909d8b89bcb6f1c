/*
 * Applies one side's sprite and colour to the renderer each time the mode is reported. Any mode
 * other than Cute takes the scary set.
 */
#include "sorting/SpriteFetcher.h"

#include "platform/core/Node.h"
#include "platform/render/SpriteRenderer.h"

namespace Scripts::Game::Sorting::ModeFetching::Impls {

void SpriteFetcher::Awake() {
  _renderer.Reset(node().GetComponent<engine::SpriteRenderer>());
  ModeFetcher::Awake();
}

void SpriteFetcher::OnModeFetched(GameModeType type) {
  // Looks the renderer up again if it is still missing, so a report that comes before Awake also
  // works.
  if (!_renderer) _renderer.Reset(node().GetComponent<engine::SpriteRenderer>());
  engine::SpriteRenderer* renderer = _renderer.get();
  if (!renderer) return;
  const bool cute = type == GameModeType::Cute;
  const auto& sprite = cute ? cuteSprite : scarySprite;
  if (sprite) renderer->sprite = sprite;
  renderer->color = cute ? cuteColor : scaryColor;
}

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls

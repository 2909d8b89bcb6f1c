#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "platform/core/Object.h"
#include "stage/ModeFetcher.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace Scripts::Game::Sorting::ModeFetching::Impls {

// Gives the sprite renderer on its node the picture and the colour of the stage switch's side.
class SpriteFetcher : public ModeFetching::ModeFetcher {
 public:
  // designer-set; a side without a sprite keeps the renderer's
  std::shared_ptr<engine::Sprite> cuteSprite;
  std::shared_ptr<engine::Sprite> scarySprite;
  glm::vec4 cuteColor{1.0f};
  glm::vec4 scaryColor{1.0f};

  void Awake() override;
  void OnModeFetched(GameModeType type) override;

 private:
  engine::Ref<engine::SpriteRenderer> _renderer;
};

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls

#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "stage/ModeFetcher.h"

namespace engine {
class UiImage;
}

namespace Scripts::Game::Sorting::ModeFetching::Impls {

// Colours the image on its node for the stage switch's side.
class ColorFetcher : public ModeFetching::ModeFetcher {
 public:
  glm::vec4 cuteColor{1.0f};   // designer-set
  glm::vec4 scaryColor{1.0f};  // designer-set

  void Awake() override;
  void OnModeFetched(GameModeType type) override;

 private:
  engine::Ref<engine::UiImage> _image;
};

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls

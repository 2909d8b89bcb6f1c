#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "stage/ModeFetcher.h"

namespace engine {
class Label;
}

namespace Scripts::Game::Sorting::ModeFetching::Impls {

// Colours the text label on its node for the stage switch's side.
class ColorFetcherTmpText : public ModeFetching::ModeFetcher {
 public:
  glm::vec4 cuteColor{1.0f};   // designer-set
  glm::vec4 scaryColor{1.0f};  // designer-set

  void Awake() override;
  void OnModeFetched(GameModeType type) override;

 private:
  engine::Ref<engine::Label> _text;
};

}  // namespace Scripts::Game::Sorting::ModeFetching::Impls

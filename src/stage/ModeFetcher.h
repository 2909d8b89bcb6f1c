#pragma once

#include "content/GameModeType.h"
#include "platform/core/Component.h"

namespace Scripts::Game::Sorting::ModeFetching {

// Base of the components that recolour themselves for the stage switch's side: they fetch the
// side when created and enabled, and follow every flip.
class ModeFetcher : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  virtual void OnModeFetched(GameModeType /*type*/) {}

 private:
  void FetchMode();
};

}  // namespace Scripts::Game::Sorting::ModeFetching

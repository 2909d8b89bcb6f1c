/*
 * Makes the model on first use as a runtime service, and maps modes to catalogue sides; modes
 * other than Music, Sorting and Creative pass through unchanged.
 */
#include "app/PlayMode.h"

#include <memory>

#include "platform/core/Runtime.h"

PlayMode& PlayMode::Get() {
  engine::Runtime& rt = engine::Runtime::Get();
  if (auto* model = rt.GetService<PlayMode>()) return *model;
  return rt.AddService(std::make_unique<PlayMode>());
}

GameModeType PlayMode::CatalogueSide(GameModeType mode) const {
  if (mode == GameModeType::Music) return Side();
  if (mode == GameModeType::Sorting || mode == GameModeType::Creative) return GameModeType::Cute;
  return mode;
}

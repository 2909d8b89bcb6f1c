#pragma once

#include <cstdint>
#include <string>

#include "content/GameModeType.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

struct StageLayout;

// The stage's templates, built from designer data: the characters
// ("Prefabs/Characters/{Cute|Scary}/{Kind}"), the two stages ("Prefabs/Mods/Cute", "Prefabs/Mods/Scary")
// and their backgrounds ("Prefabs/Backgrounds/Background_Cute", "..._Scary").
class StageTemplates {
 public:
  // The physics layer of the cells' colliders; the characters' parts are on layer 6.
  static constexpr int kCellLayer = 8;
  static constexpr int kCharacterLayer = 6;
  // What the pad casts against: the cells and the figures standing on them.
  static constexpr uint32_t kCellLayerMask = (1u << kCellLayer) | (1u << kCharacterLayer);

  // Registers every stage template with the runtime's templates (once per run, at start).
  static void Register();
  // Points the camera at the mode's stage as its layout frames it.
  static void PlaceCamera(engine::Camera& camera, GameModeType mode);

 private:
  static bool BuildCharacter(const std::string& path, engine::Node& root);
  static void BuildLocation(GameModeType mode, engine::Node& root);
  static void BuildCell(const StageLayout& layout, int index, engine::Node& cells);
  static void BuildScenery(const StageLayout& layout, engine::Node& root);
  static void BuildBackground(GameModeType mode, engine::Node& root);
};

// The real main scene for benchmarks: Music chosen, the tutorial closed and all eight stage
// cells filled with their own kinds, as drops would leave them.
#pragma once

#include <loopstage/BuildConfig.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/CharacterType.h"
#include "pad/SoundPadItem.h"
#include "platform/backend/Backend.h"
#include "platform/backend/Options.h"
#include "platform/backend/PlatformServices.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiRect.h"
#include "scene/MainScene.h"
#include "stage/CharacterCell.h"

namespace stagebench {

inline glm::vec2 Centre(engine::Node& node) {
  const glm::vec4 r = node.GetComponent<engine::UiRect>()->WorldRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

inline void Tap(engine::Runtime& rt, const char* name) {
  const glm::vec2 at = Centre(*rt.scene().FindNode(name));
  rt.input().QueuePointerDown(at);
  rt.StepFrames(1);
  rt.input().QueuePointerUp(at);
  rt.StepFrames(2);
}

// Builds the scene with the platform services `options` ask for (a headless run with a
// screenshot path gets an off-screen renderer) and fills the stage.
inline std::unique_ptr<engine::Backend> BuildFullStage(engine::Runtime& rt, const engine::Options& options,
                                                       const std::filesystem::path& dataDir) {
  std::filesystem::remove_all(dataDir);
  engine::Files::SetPersistentDataPath(dataDir);
  engine::Resources::Get().SetSearchPaths({loopstage::build::kSourceResources, loopstage::build::kBuildResources});
  rt.AddService(std::make_unique<engine::Prefs>(dataDir));
  std::unique_ptr<engine::Backend> backend = engine::InstallPlatformServices(rt, options);
  MainScene::BeforeSceneLoad(rt, options);
  {
    engine::CreationBatch batch(rt.scene());
    MainScene::Build(rt, options);
  }
  rt.StepFrames(3);
  Tap(rt, "Menu/Music");
  Tap(rt, "TutorialClose");
  int kind = static_cast<int>(CharacterType::Orange);  // Orange .. Sky: eight unlocked kinds
  for (int cell = 0;; ++cell) {
    engine::Node* node = rt.scene().FindNode("Cell" + std::to_string(cell));
    if (!node) break;
    auto* item =
        rt.scene().FindNode("Pad/" + MemberName(static_cast<CharacterType>(kind++)))->GetComponent<SoundPadItem>();
    node->GetComponent<CharacterCell>()->SetCharacter(item);
    item->UseItem();
  }
  rt.StepFrames(2);
  return backend;
}

}  // namespace stagebench

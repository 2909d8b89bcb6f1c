// CPU cost of one headless frame of the game with every stage cell filled, the pad re-sorting
// every frame and a drag in progress: the frame loop, the playing loop, the pad's ray casts
// and sorting, animation and the UI event system — everything but drawing.
#include <benchmark/benchmark.h>
#include <loopstage/BuildConfig.h>

#include "content/CharacterType.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/backend/Options.h"
#include "platform/backend/PlatformServices.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiRect.h"
#include "scene/MainScene.h"
#include "stage/CharacterCell.h"

namespace {

glm::vec2 Centre(engine::Node& node) {
  const glm::vec4 r = node.GetComponent<engine::UiRect>()->WorldRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

void Tap(engine::Runtime& rt, const char* name) {
  const glm::vec2 at = Centre(*rt.scene().FindNode(name));
  rt.input().QueuePointerDown(at);
  rt.StepFrames(1);
  rt.input().QueuePointerUp(at);
  rt.StepFrames(2);
}

void StageFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "loopstage-bench-stage";
  std::filesystem::remove_all(dataDir);
  engine::Files::SetPersistentDataPath(dataDir);
  engine::Runtime rt;
  engine::Resources::Get().SetSearchPaths({loopstage::build::kSourceResources, loopstage::build::kBuildResources});
  rt.AddService(std::make_unique<engine::Prefs>(dataDir));
  engine::Options options;
  options.headless = true;
  options.fixedFps = 60;
  engine::InstallPlatformServices(rt, options);
  MainScene::BeforeSceneLoad(rt, options);
  {
    engine::CreationBatch batch(rt.scene());
    MainScene::Build(rt, options);
  }
  rt.StepFrames(3);
  Tap(rt, "Menu/Music");
  Tap(rt, "TutorialClose");

  // Fill every cell with its own kind, as drops would.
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

  // Hold a drag of the next free item and sweep it across the stage.
  engine::Node* dragged = rt.scene().FindNode("Pad/Yellow");  // unlocked and not on the stage
  const glm::vec2 start = Centre(*dragged);
  rt.input().QueuePointerDown(start);
  rt.StepFrames(1);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.01f;
    const float x = 200.0f + 880.0f * (0.5f + 0.5f * std::sin(t));
    rt.input().QueuePointerMove({x, 420.0f});
    rt.Step(1.0f / 60.0f, rt.time().realtimeSinceStartup() + 1.0 / 60.0);
  }
  SoundPad* pad = rt.scene().FindNode("Pad")->GetComponent<SoundPad>();
  state.counters["dragging"] = pad->SelectedItem() ? 1 : 0;
  rt.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(StageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

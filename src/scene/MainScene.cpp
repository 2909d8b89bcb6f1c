#include "scene/MainScene.h"

#include "analytics/Analytics.h"
#include "analytics/AnalyticsActivator.h"
#include "analytics/AnalyticsService.h"
#include "analytics/SocialSdkActivation.h"
#include "app/GameWindow.h"
#include "app/Interface.h"
#include "app/MenuMusic.h"
#include "app/MenuWindow.h"
#include "app/NoticeBanner.h"
#include "app/PreferenceKeys.h"
#include "app/SettingsWindow.h"
#include "app/SleepTimeout.h"
#include "app/StoredRanges.h"
#include "app/TutorialWindow.h"
#include "app/UiSounds.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/backend/Options.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "progression/LevelProgressionView.h"
#include "recording/AudioRecorderWindow.h"
#include "scene/BackKey.h"
#include "scene/CubeView.h"
#include "scene/DialogViews.h"
#include "scene/GameView.h"
#include "scene/LevelMapView.h"
#include "scene/MenuView.h"
#include "scene/SortingView.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/LevelsConfig.h"
#include "stage/BackgroundManager.h"
#include "stage/CameraManager.h"
#include "stage/GameModeButton.h"
#include "stage/Map.h"
#include "stage/StageFraming.h"
#include "stage/StagePreloader.h"
#include "stage/StageTemplates.h"
#include "unlock/CubeTemplates.h"
#include "unlock/UnlockGame.h"
#include "unlock/UnlockWindow.h"

namespace {

engine::Camera& BuildWorld(engine::Scene& scene, Map& map, BackgroundManager& backgrounds) {
  engine::Node* world = scene.CreateNode("World");
  engine::Node* cameraNode = scene.CreateNode("StageCamera", world);
  auto& camera = cameraNode->AddComponent<engine::Camera>();
  camera.taggedMain = true;
  camera.backgroundColor = Theme::Hex("#8fd3ff");
  StageTemplates::PlaceCamera(camera, GameModeType::Cute);
  backgrounds._backgroundRoot.Reset(scene.CreateNode("BackgroundRoot", world));
  map._locationRoot.Reset(scene.CreateNode("LocationRoot", world));
  return camera;
}

engine::Node& BuildCanvas(engine::Scene& scene) {
  engine::Node* ui = scene.CreateNode("UI");
  auto& canvas = ui->AddComponent<engine::Canvas>();
  // The shorter side of the window is 720 canvas units: a 1280x720 phone in landscape is the
  // designed look, wider windows get more room at the sides, portrait ones more at the top,
  // and every window lays itself out for the units it has.
  canvas.referenceResolution = glm::vec2(720.0f, 720.0f);
  canvas.scaleMode = engine::Canvas::ScaleMode::Shrink;
  return *ui;
}

// The stage camera keeps the stage between the top controls and the pad in any window shape.
void FrameStage(engine::Camera& camera, const GameView::Built& game) {
  auto& framing = camera.node().AddComponent<StageFraming>();
  framing._camera.Reset(&camera);
  framing._topBar.Reset(game.topBar);
  if (game.pad) framing._bottomBar.Reset(game.pad->node().GetComponent<engine::UiRect>());
}

// The calls that run from a lower folder to a higher one go through events of the lower one;
// the scene subscribes the higher one here.
void WireUpwardCalls(Map& map, ConfigsHolder& configs, SettingsWindow& settings, SoundPad* pad,
                     Scripts::UI::LevelProgression::LevelProgressionView& levelMap) {
  map.OnLocationLoading().Subscribe(configs, [&configs](GameModeType mode) { configs.ShowForLocation(mode); });
  settings.OnShareDataChanged().Subscribe(settings, [](bool on) { AnalyticsService::Get().SetSharing(on); });
  settings.OnGoToMenu().Subscribe(map, [&map] {
    map.LoadLocation(GameModeType::Music);
    if (GameModeButton* modeSwitch = GameModeButton::Instance()) modeSwitch->Redraw();
  });
  if (pad) {
    pad->OnUnlockClick().Subscribe(levelMap, [&levelMap](SoundPadItem* item) {
      if (item) levelMap.ShowFor(item->CharacterType());
    });
    // "Unlock now" on the map plays the puzzle cube for the pad item of that kind.
    levelMap.OnUnlockNow().Subscribe(levelMap, [&levelMap, pad](CharacterType kind) {
      SoundPadItem* item = pad->ItemOf(kind);
      UnlockGame* game = UnlockGame::Instance();
      if (!item || !game || item->Unlocked()) return;
      levelMap.Hide();
      game->Show(item);
    });
  }
}

// A banner over everything at the top of the screen for the player's notices (a failed save, a
// stage that could not be loaded); hidden until there is one.
void BuildNoticeBanner(engine::Node& canvas) {
  engine::Node* host = UiKit::Rect(&canvas, "Notices", Place::Fill());
  auto& banner = host->AddComponent<NoticeBanner>();
  // A plate that lets the pointer through: the notice never stands in the player's way.
  auto& panel = UiKit::Image(host, "NoticePanel", Place::Span({0.0f, 1.0f}, {1.0f, 1.0f}, {24, -92, 24, 20}),
                             "UI/Panel", Theme::Night(0.92f));
  panel.raycastTarget = false;
  banner._panel.Reset(&panel.node());
  banner._label.Reset(&UiKit::Text(&panel.node(), "NoticeText", Place::Fill(glm::vec4(24, 6, 24, 6)), "", 22,
                                   Theme::White(), engine::TextAlign::Center, true));
}

// Escape presses the close button of the dialog on top (the canvas draws later children over
// earlier ones, so the list follows the order the views were built in), else the home button.
void AddBackKey(engine::Scene& scene, engine::Node& systems) {
  auto& back = systems.AddComponent<BackKey>();
  for (const char* name : {"MenuButton", "UnlockBack", "RecorderClose", "MapClose", "SettingsClose", "TutorialClose"}) {
    engine::Node* node = scene.FindNode(name, true);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (button) {
      back.closeButtons.emplace_back(button);
    } else {
      engine::DebugLog(std::string("Escape: no button ") + name);
    }
  }
  if (engine::Node* home = scene.FindNode("HomeButton", true))
    back.backButton.Reset(home->GetComponent<engine::Button>());
}

// A level index or cube number that a hand-edited file put out of range reads as its default.
void CheckStoredRanges(const Scripts::UI::LevelProgression::Configs::LevelsConfig& levels) {
  StoredRanges::Check({{PreferenceKeys::SortingLevel, 0, std::max(levels.Count() - 1, 0)},
                       {PreferenceKeys::PuzzleCubeId, 0, UnlockGame::kCubeCount - 1},
                       {PreferenceKeys::DrawingQuality, 0, 2}});
}

}  // namespace

void MainScene::BeforeSceneLoad(engine::Runtime& /*runtime*/, const engine::Options& options) {
  UiSounds::SetEnabled(!options.noUiSounds);
  AnalyticsActivator::Activate(engine::Prefs::Get().GetInt(PreferenceKeys::ShareAnalytics, 1) != 0);
  StageTemplates::Register();
  CubeTemplates::Register();
}

void MainScene::Build(engine::Runtime& runtime, const engine::Options& /*options*/) {
  engine::Scene& scene = runtime.scene();
  engine::Node* systems = scene.CreateNode("Systems");
  auto& map = systems->AddComponent<Map>();
  auto& backgrounds = systems->AddComponent<BackgroundManager>();
  auto& cameras = systems->AddComponent<CameraManager>();
  auto& configs = systems->AddComponent<ConfigsHolder>();
  configs.levelsProgressionConfig = Scripts::UI::LevelProgression::Configs::LevelsConfig::Load();
  CheckStoredRanges(*configs.levelsProgressionConfig);
  systems->AddComponent<SocialSdkActivation>();
  systems->AddComponent<Scripts::Tools::SleepTimeout>();
  systems->AddComponent<StagePreloader>();
  scene.CreateNode("Analytics")->AddComponent<Vennik::Analytics::Analytics>();

  engine::Camera& camera = BuildWorld(scene, map, backgrounds);
  cameras._mainCamera.Reset(&camera);

  engine::Node& canvas = BuildCanvas(scene);
  auto& ui = canvas.AddComponent<Interface>();
  ui._windows.Menu.Reset(&MenuView::Build(canvas));
  systems->AddComponent<MenuMusic>()._menu.Reset(ui._windows.Menu.get());
  GameView::Built game = GameView::Build(canvas);
  FrameStage(*cameras._mainCamera, game);
  ui._windows.Game.Reset(game.window);
  configs.baseGameInactiveObjects = game.stageInterface;
  SortingView::Build(canvas, game.window->node(), *camera.node().parent(), configs);
  ui._windows.Unlock.Reset(&CubeView::Build(scene, canvas));
  ui._windows.AudioRecorder.Reset(&DialogViews::BuildRecorder(canvas));
  auto& levelMap = LevelMapView::Build(canvas);
  auto& settings = DialogViews::BuildSettings(canvas);
  ui._windows.Settings.Reset(&settings);
  ui._windows.Tutorial.Reset(&DialogViews::BuildTutorial(canvas));
  game.window->node().SetActive(false);
  WireUpwardCalls(map, configs, settings, game.pad, levelMap);
  BuildNoticeBanner(canvas);
  AddBackKey(scene, *systems);
}

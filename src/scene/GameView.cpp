#include "scene/GameView.h"

#include "app/GameWindow.h"
#include "app/ResponsiveLayout.h"
#include "app/SettingsButton.h"
#include "pad/SoundPad.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/LevelMapView.h"
#include "scene/PadView.h"
#include "scene/SongView.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "stage/GameModeButton.h"
#include "stage/HomeButton.h"
#include "stage/RestartButton.h"

namespace {
constexpr float kHudButton = 76.0f;
constexpr float kMargin = 18.0f;
// One button with a margin above and below: 18 × 2 + 76 = 112.
constexpr float kTopBar = kMargin * 2 + kHudButton;
}  // namespace

void GameView::BuildModeSwitch(engine::Node& hud) {
  // The component sits on the HUD, while the button and both panels are separate nodes it gets
  // through the references set at the end.
  auto& modeSwitch = hud.AddComponent<GameModeButton>();
  auto& button = UiKit::Button(&hud, "ModeSwitch", Place::At({0.5f, 1.0f}, {268, 70}, {0, -kMargin}), "UI/Button",
                               Theme::Night(0.85f), "", "", nullptr);
  button.onClick.Subscribe(modeSwitch, [&modeSwitch] { modeSwitch.Click(); });
  engine::Node* holder = &button.node();
  auto side = [&](const char* name, float x, const char* icon, const char* caption, glm::vec4 color) {
    auto& panel = UiKit::Image(holder, name, Place::At({0.5f, 0.5f}, {126, 58}, {x, 0}), "UI/Button", color);
    // The panel lies over the button and would otherwise take the press meant for it.
    panel.raycastTarget = false;
    Place iconPlace = Place::At({0.0f, 0.5f}, {32, 32}, {24, 0});
    // With a centred pivot the 32-wide icon spans 8 to 40, and the caption's inset of 40 starts
    // where it ends.
    iconPlace.pivot = glm::vec2(0.5f);
    UiKit::Picture(&panel.node(), "Icon", iconPlace, icon, Theme::White());
    UiKit::Text(&panel.node(), "Caption", Place::Fill(glm::vec4(40, 0, 8, 0)), caption, 21, Theme::White(),
                engine::TextAlign::Center, true)
        .wrap = false;
    return &panel.node();
  };
  // Both sides' names stay readable; the lit panel marks the side the stage is on.
  auto dim = [&](const char* name, float x, const char* caption) {
    Place at = Place::At({0.5f, 0.5f}, {126, 58}, {x, 0});
    UiKit::Text(holder, name, at, caption, 20, Theme::White(0.55f)).wrap = false;
  };
  // Made before the lit panels and at the same offsets, so that a shown panel covers its dim name.
  dim("CuteName", -64, "Cute");
  dim("ScaryName", 64, "Scary");
  modeSwitch._cuteModePanel.Reset(side("CutePanel", -64, "UI/Icons/Sun", "Cute", Theme::Primary()));
  modeSwitch._scaryModePanel.Reset(side("ScaryPanel", 64, "UI/Icons/Moon", "Scary", Theme::Hex("#7c3fb5")));
  modeSwitch._holder.Reset(holder);
}

engine::Node* GameView::BuildRestart(engine::Node& hud) {
  const Place place =
      Place::At({1.0f, 1.0f}, glm::vec2(kHudButton), {-kMargin * 2 - kHudButton * 1.5f, -kMargin - kHudButton * 0.5f});
  auto& button = UiKit::Button(&hud, "RestartButton", place, "UI/Restart/RingBack", Theme::White(), "", "", nullptr);
  engine::Node* node = &button.node();
  // The ring's track: a dim line on the cute awning, a pale one on the night awning.
  if (auto* track = node->GetComponent<engine::UiImage>())
    Theme::Sides(*track, Theme::Shade(0.24f), Theme::Hex("#efe4ff", 0.42f));
  auto& restart = node->AddComponent<RestartButton>();
  button.onClick.Subscribe(restart, [&restart] { restart.Restart(); });
  auto& ring = UiKit::Picture(node, "Progress", Place::Fill(), "UI/Restart/Ring", Theme::Accent());
  ring.type = engine::UiImage::Type::Filled;
  ring.fillMethod = engine::FillMethod::Radial360;
  ring.fillAmount = 0.0f;
  // The icon sits on a disc of its own inside the ring, so it reads on either side's sky.
  auto& disc = UiKit::Picture(node, "Disc", Place::At({0.5f, 0.5f}, glm::vec2(kHudButton * 0.7f)), "UI/Toggle/Knob",
                              Theme::Plate());
  disc.preserveAspect = false;
  Theme::Sides(disc, Theme::Plate(), Theme::Night());
  auto& icon = UiKit::Picture(node, "Icon", Place::At({0.5f, 0.5f}, glm::vec2(kHudButton * 0.5f)), "UI/Icons/Restart",
                              Theme::Ink());
  Theme::Sides(icon, Theme::Ink(), Theme::NightInk());
  restart._playingProgress.Reset(&ring);
  return node;
}

GameView::Built GameView::Build(engine::Node& canvas) {
  Built built;
  engine::Node* root = UiKit::Rect(&canvas, "Game", Place::Fill());
  built.window = &root->AddComponent<GameWindow>();
  engine::Node* hud = UiKit::Rect(root, "Hud", Place::Fill());
  // The band of the top controls, which the stage camera keeps the stage below.
  engine::Node* topBar = UiKit::Rect(hud, "TopBar", Place::Span({0, 1}, {1, 1}, glm::vec4(0, -kTopBar, 0, 0)));
  built.topBar = topBar->GetComponent<engine::UiRect>();
  // The frame of the top of the screen: an awning behind the top controls, in the side's colour.
  auto& awning = UiKit::Image(hud, "TopFrame", Place::Span({0, 1}, {1, 1}, glm::vec4(-24, -kTopBar + 8, -24, -40)),
                              "UI/Panel", Theme::White());
  awning.raycastTarget = false;
  awning.opaqueInside = true;  // the 3D under it is not drawn
  Theme::Sides(awning, Theme::Hex("#ffd6e6"), Theme::Hex("#1c1229"));

  auto& home = UiKit::Button(
      hud, "HomeButton",
      Place::At({0, 1}, glm::vec2(kHudButton), {kMargin + kHudButton * 0.5f, -kMargin - kHudButton * 0.5f}),
      "UI/Button", Theme::Secondary(), "UI/Icons/Home", "", nullptr);
  Theme::Sides(*home.node().GetComponent<engine::UiImage>(), Theme::Secondary(), Theme::NightSecondary());
  auto& homeAction = home.node().AddComponent<HomeButton>();
  home.onClick.Subscribe(homeAction, [&homeAction] { homeAction.Click(); });

  // The map button sits under the house, clear of what the stage and the puzzle show at the top.
  LevelMapView::BuildOpenButton(
      *hud, Place::At({0, 1}, glm::vec2(kHudButton), {kMargin + kHudButton * 0.5f, -kMargin * 2 - kHudButton * 1.5f}));
  BuildModeSwitch(*hud);
  engine::Node* restart = BuildRestart(*hud);
  engine::Node* saveSong = SongView::Build(*hud);

  auto& settings = UiKit::Button(
      hud, "SettingsButton",
      Place::At({1, 1}, glm::vec2(kHudButton), {-kMargin - kHudButton * 0.5f, -kMargin - kHudButton * 0.5f}),
      "UI/Button", Theme::Primary(), "UI/Icons/Settings", "", nullptr);
  Theme::Sides(*settings.node().GetComponent<engine::UiImage>(), Theme::Primary(), Theme::NightPrimary());
  auto& settingsAction = settings.node().AddComponent<SettingsButton>();
  settings.onClick.Subscribe(settingsAction, [&settingsAction] { settingsAction.Click(); });

  // Drag panels ride here while dragged, above the pad and the HUD.
  engine::Node* dragLayer = UiKit::Rect(root, "DragLayer", Place::Fill());
  engine::Node* pad = PadView::Build(*root, *dragLayer);
  dragLayer->SetAsLastSibling();
  built.pad = pad->GetComponent<SoundPad>();
  auto& layout = root->AddComponent<Code::UI::Utils::ResponsiveLayout>();
  layout.onLayout = [pad](glm::vec2 size) { PadView::Layout(*pad, size); };
  layout.Relayout();

  // The awning frames the stage only: the puzzle's level, moves and undo sit where it hangs.
  built.stageInterface = {engine::Ref<engine::Node>(pad), engine::Ref<engine::Node>(restart),
                          engine::Ref<engine::Node>(saveSong), engine::Ref<engine::Node>(&awning.node())};
  return built;
}

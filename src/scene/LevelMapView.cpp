#include "scene/LevelMapView.h"

#include <algorithm>

#include "app/ClickSound.h"
#include "app/DialogSounds.h"
#include "app/ResponsiveLayout.h"
#include "pad/StageShield.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "progression/LevelProgressionView.h"
#include "progression/LevelView.h"
#include "progression/ShowLevelProgressionViewButton.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "stage/ColorFetcher.h"

using Scripts::UI::LevelProgression::LevelProgressionView;
using Scripts::UI::LevelProgression::LevelView;

namespace {
// One level's column on the path, in canvas units: wide enough for a reward frame, tall enough
// for a reward above and one below the path.
constexpr glm::vec2 kLevelCell{190.0f, 492.0f};
constexpr float kDisc = 100.0f;
constexpr float kFrame = 136.0f;
// The reward frame's centre above (or below) the path: near enough that the marked frame's pulsing
// highlight stays inside the path's band on the shortest (landscape) windows.
constexpr float kFrameY = 150.0f;
constexpr float kTopBar = 100.0f;
constexpr float kBottomBar = 110.0f;
constexpr float kMargin = 16.0f;  // the bars' controls from the screen's edges
constexpr float kCloseSize = 68.0f;
constexpr float kHintWidth = 640.0f;
}  // namespace

LevelProgressionView& LevelMapView::Build(engine::Node& canvas) {
  RegisterLevelViewTemplate();
  // The map fills the screen and takes the pointer, so nothing below reacts while it is open.
  engine::Node& root = UiKit::Image(&canvas, "LevelMap", Place::Fill(), "", Theme::White(0)).node();
  // Like a dialog it shields the stage: a tap or drag on it never clears or fills a cell.
  root.AddComponent<StageShield>();
  // The meadow covers the screen in its own shape, tinted to a night on the scary side.
  auto& backdrop = UiKit::Picture(&root, "Backdrop", Place::Fill(), "UI/Map/Backdrop", Theme::White());
  backdrop.type = engine::UiImage::Type::Simple;
  backdrop.preserveAspect = false;
  auto& tint = backdrop.node().AddComponent<Scripts::Game::Sorting::ModeFetching::Impls::ColorFetcher>();
  tint.cuteColor = Theme::White();
  tint.scaryColor = Theme::Hex("#6b4f96");
  root.AddComponent<DialogSounds>();
  auto& map = root.AddComponent<LevelProgressionView>();
  map.levelViewTemplate = kLevelViewTemplate;
  BuildPath(root, map);
  BuildBars(root, map);
  return map;
}

engine::Node& LevelMapView::BuildPath(engine::Node& root, LevelProgressionView& map) {
  auto& viewport = UiKit::Image(&root, "Path", Place::Fill(glm::vec4(0, kBottomBar, 0, kTopBar)), "", Theme::White(0));
  engine::Node& view = viewport.node();
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollView>();
  scroll.vertical = false;
  scroll.scrollSensitivity = kLevelCell.x;  // a wheel notch moves on by about one level
  // The content grows to the right from the viewport's left edge, one column per level.
  Place contentPlace = Place::Span({0, 0}, {0, 1});
  contentPlace.pivot = {0.0f, 0.5f};
  engine::Node* content = UiKit::Rect(&view, "Levels", contentPlace);
  auto& grid = content->AddComponent<engine::GridLayout>();
  grid.cellSize = kLevelCell;
  grid.constraint = engine::GridLayout::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  grid.childAlignment = {0.0f, 0.5f};
  grid.padding.left = grid.padding.right = 260.0f;
  content->AddComponent<engine::ContentSizeFitter>();
  scroll.content.Reset(content->GetComponent<engine::UiRect>());
  map.itemsHolder.Reset(content);
  map.scrollRect.Reset(&scroll);
  return view;
}

void LevelMapView::BuildBars(engine::Node& root, LevelProgressionView& map) {
  auto& plate = UiKit::Image(&root, "HintPlate", Place::At({0.5f, 1.0f}, {kHintWidth, 64}, {0, -kMargin}), "UI/Plate",
                             Theme::Plate(0.94f));
  plate.raycastTarget = false;
  UiKit::Picture(&plate.node(), "Icon", Place::At({0.0f, 0.5f}, {40, 40}, {40, 0}), "UI/Icons/Map", Theme::Primary());
  auto& hint = UiKit::Text(&plate.node(), "Hint", Place::Fill(glm::vec4(70, 4, 24, 4)), "", 25, Theme::Ink(),
                           engine::TextAlign::Center, true);
  hint.wrap = false;
  map.hintLabel.Reset(&hint);
  // The backdrop covers any window shape; on narrow (portrait) screens the hint shrinks to leave the close button its
  // corner.
  auto& layout = root.AddComponent<Code::UI::Utils::ResponsiveLayout>();
  engine::UiImage& backdrop = *root.Find("Backdrop")->GetComponent<engine::UiImage>();
  layout.onLayout = [&plate, &hint, &backdrop](glm::vec2 size) {
    UiKit::Cover(backdrop, size);
    const float width = std::min(kHintWidth, size.x - 2.0f * (kMargin + kCloseSize + 12.0f));
    plate.node().GetComponent<engine::UiRect>()->SetSizeDelta({width, 64});
    hint.fontSize = 25.0f * std::max(0.75f, std::min(1.0f, width / kHintWidth));
  };
  auto& close = UiKit::Button(&root, "MapClose", Place::At({1, 1}, glm::vec2(kCloseSize), {-kMargin, -kMargin}),
                              "UI/Button", Theme::Primary(), "UI/Icons/Close", "", nullptr);
  auto& play = UiKit::Button(&root, "MapPlay", Place::At({0.5f, 0.0f}, {300, 82}, {0, kMargin}), "UI/Button",
                             Theme::Good(), "UI/Icons/Play", "Play", nullptr);
  map.closeButton.Reset(&close);
  map.playButton.Reset(&play);
}

void LevelMapView::RegisterLevelViewTemplate() {
  engine::Templates::Get().Register(kLevelViewTemplate, [](engine::Node& root) { BuildLevelView(root); });
}

void LevelMapView::BuildLevelView(engine::Node& root) {
  root.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kLevelCell, {0, 0});
  auto& view = root.AddComponent<LevelView>();
  view.audioSource.Reset(&root.AddComponent<engine::AudioPlayer>());
  // The road on to the next level starts under this disc and ends under the next one.
  auto& way = UiKit::Picture(&root, "Way", Place::At({0.5f, 0.5f}, {kLevelCell.x + 8, 30}, {kLevelCell.x * 0.5f, 0}),
                             "UI/Map/Way", Theme::White());
  way.preserveAspect = false;
  auto& halo = UiKit::Picture(&root, "Halo", Place::At({0.5f, 0.5f}, {176, 176}), "UI/Map/Halo", Theme::Accent());
  auto& disc = UiKit::Picture(&root, "Disc", Place::At({0.5f, 0.5f}, glm::vec2(kDisc)), "UI/Map/Disc", Theme::White());
  auto& number = UiKit::Text(&root, "Number", Place::At({0.5f, 0.5f}, {kDisc, 50}, {0, 2}), "", 34, Theme::Ink(),
                             engine::TextAlign::Center, true);
  view.wayToNextLevel.Reset(&way);
  view.currentLevelMark.Reset(&halo.node());
  view.passedIndicator.Reset(&disc);
  view.noRewardLevelPlace.Reset(&number);
  BuildRewardSide(root, view, true);
  BuildRewardSide(root, view, false);
  view.buttonPlaySprite = Theme::Sprite("UI/Icons/Play");
  view.buttonStopSprite = Theme::Sprite("UI/Icons/Stop");
  view.backPassedSprite = Theme::Sprite("UI/Map/FrameDone");
  view.backFutureSprite = Theme::Sprite("UI/Map/FrameOpen");
}

// One side's reward: a stem from the path to a frame with the reward's icon, the earned mark
// and the sound button on the frame's corners, and the level's number on the path's disc.
void LevelMapView::BuildRewardSide(engine::Node& root, LevelView& view, bool top) {
  const float sign = top ? 1.0f : -1.0f;
  const float y = kFrameY * sign;
  const float corner = kFrame * 0.4f;
  engine::Node* side = UiKit::Rect(&root, top ? "Top" : "Bottom", Place::Fill());
  auto& stem =
      UiKit::Picture(side, "Stem", Place::At({0.5f, 0.5f}, {20, 44}, {0, 72 * sign}), "UI/Map/Stem", Theme::White());
  stem.preserveAspect = false;
  auto& mark =
      UiKit::Picture(side, "Mark", Place::At({0.5f, 0.5f}, {184, 184}, {0, y}), "UI/Map/Mark", Theme::Accent());
  auto& frame = UiKit::Picture(side, "Frame", Place::At({0.5f, 0.5f}, glm::vec2(kFrame), {0, y}), "", Theme::White());
  auto& reward = UiKit::Picture(side, "Reward", Place::At({0.5f, 0.5f}, {110, 110}, {0, y}), "", Theme::White());
  auto& number = UiKit::Text(side, "LevelNumber", Place::At({0.5f, 0.5f}, {kDisc, 50}, {0, 2}), "", 34, Theme::Ink(),
                             engine::TextAlign::Center, true);
  auto& earned = UiKit::Picture(side, "Earned", Place::At({0.5f, 0.5f}, {48, 48}, {corner, y + corner * sign}),
                                "UI/Map/Earned", Theme::White());
  auto& sound = UiKit::Button(side, "Sound", Place::At({0.5f, 0.5f}, {58, 58}, {-corner, y + corner * sign}),
                              "UI/Button", Theme::Primary(), "", "", nullptr);
  // The preview itself answers the press; no click over it.
  engine::Destroy(sound.node().GetComponent<ClickSound>());
  auto& state = UiKit::Picture(&sound.node(), "State", Place::At({0.5f, 0.5f}, {32, 32}), "", Theme::White());
  // The puzzle cube, offered for a reward that is still locked: on the frame's edge towards the
  // path, clear of the sound button and the earned mark on the outer corners.
  auto& unlockNow =
      UiKit::Button(side, "UnlockNow", Place::At({0.5f, 0.5f}, {150, 44}, {0, (kFrameY - kFrame * 0.5f) * sign}),
                    "UI/Button", Theme::Good(), "", "Unlock now", nullptr);
  unlockNow.node().SetActive(false);
  mark.node().SetActive(false);
  (top ? view.topGO : view.botGO).Reset(side);
  (top ? view.wayToRewardTop : view.wayToRewardBot).Reset(&stem);
  (top ? view.rewardMarkTop : view.rewardMarkBot).Reset(&mark.node());
  (top ? view.backIconTop : view.backIconBot).Reset(&frame);
  (top ? view.rewardPreviewTop : view.rewardPreviewBot).Reset(&reward);
  (top ? view.levelPlaceTop : view.levelPlaceBot).Reset(&number);
  (top ? view.rewardEarnedIconTop : view.rewardEarnedIconBot).Reset(&earned);
  (top ? view.soundButtonTop : view.soundButtonBot).Reset(&sound);
  (top ? view.soundButtonStateTop : view.soundButtonStateBot).Reset(&state);
  (top ? view.unlockNowTop : view.unlockNowBot).Reset(&unlockNow);
}

engine::Node& LevelMapView::BuildOpenButton(engine::Node& parent, const Place& place) {
  auto& button = UiKit::Button(&parent, "MapButton", place, "UI/Button", Theme::Accent(), "UI/Icons/Map", "", nullptr);
  auto& opener = button.node().AddComponent<Scripts::UI::LevelProgression::ShowLevelProgressionViewButton>();
  opener.button.Reset(&button);
  return button.node();
}

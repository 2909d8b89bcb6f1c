/*
 * Builds the sorting puzzle's screen and wires it to the code that runs it. Build makes the reward
 * stage first, because its camera draws into a shared texture that the HUD panel and the result
 * window both show, then the HUD, then the result window. A Hud value gathers node pointers for
 * SortingLayout, references for the level manager's links, and the images and texts handed to
 * ConfigsHolder. The links are registered after they are filled. The HUD root, the result window
 * and the reward camera are left inactive.
 */
#include "scene/SortingView.h"

#include <algorithm>

#include "app/SettingsButton.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/SortingLayout.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "sorting/ConfigsHolder.h"
#include "sorting/LevelCompleteView.h"
#include "sorting/MovesView.h"
#include "sorting/NextRewardView.h"
#include "sorting/RewardRenderer.h"
#include "sorting/SortingTemplates.h"
#include "stage/CharacterCell.h"

namespace {

namespace SortingUi = Scripts::Game::Sorting::UI;

// Shared with SortingLayout, which places some of the same nodes again, so both work from the same
// measures.
constexpr float kHudButton = SortingLayout::kHudButton;
constexpr float kMargin = SortingLayout::kMargin;
// The reward stage stands far below the board, out of every other camera's view.
const glm::vec3 kRewardStagePosition{0.0f, -400.0f, 0.0f};

// Null until BuildRewardStage fills it. The static keeps the texture alive between calls and lets
// the builders reach it without passing it along.
std::shared_ptr<engine::RenderTexture>& RewardTexture() {
  static std::shared_ptr<engine::RenderTexture> texture;
  return texture;
}

// Dereferences the shared texture, so BuildRewardStage must have run. The picture ignores the
// pointer, leaving what lies beneath it reachable.
engine::RawImage& RewardPicture(engine::Node* parent, const std::string& name, const Place& place) {
  engine::Node* node = UiKit::Rect(parent, name, place);
  auto& picture = node->AddComponent<engine::RawImage>();
  picture.texture = RewardTexture()->texture();
  picture.raycastTarget = false;
  return picture;
}

}  // namespace

// Returns the cell rather than the stage: Build takes the CharacterCell from it and reaches the
// stage, and so the camera, through its parent.
engine::Node& SortingView::BuildRewardStage(engine::Node& world) {
  engine::Scene& scene = world.scene();
  engine::Node* stage = scene.CreateNode("RewardStage", &world);
  stage->SetWorldPosition(kRewardStagePosition);
  engine::Node* cellNode = scene.CreateNode("RewardCell", stage);
  engine::Node* body = scene.CreateNode("Body", cellNode);
  engine::Node* root = scene.CreateNode("CharacterRoot", cellNode);
  auto& cell = cellNode->AddComponent<CharacterCell>();
  cell._body = body;
  cell._characterRoot = root;

  // Square, like the places the pictures get (110, 136 and 150 units a side), so the character is
  // not stretched.
  RewardTexture() = std::make_shared<engine::RenderTexture>(320, 320);
  engine::Node* cameraNode = scene.CreateNode("RewardCamera", stage);
  // Local to the stage, while LookAt below takes a world point, hence the stage position added
  // there. The camera ends at height -399 and looks at -399.25, slightly downwards. It has to be
  // placed before it is aimed.
  cameraNode->SetLocalPosition({0.0f, 1.0f, 3.6f});
  auto& camera = cameraNode->AddComponent<engine::Camera>();
  camera.fieldOfView = 32.0f;
  camera.depth = -10.0f;
  camera.targetTexture = RewardTexture();
  // Alpha zero, so the panel or card behind the picture shows around the character.
  camera.backgroundColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  camera.LookAt(kRewardStagePosition + glm::vec3(0.0f, 0.75f, 0.0f));
  // It draws the whole scene (with a shadow pass of its own) for the reward pictures, which only
  // the puzzle shows: the puzzle's location switches it on (Build), like the puzzle's HUD.
  cameraNode->SetActive(false);
  return *cellNode;
}

// Needs hud.root and the reward texture. Besides the nodes it fills hud.levelPlate, which BuildHud
// uses as the parent of the move counter.
void SortingView::BuildNextReward(Hud& hud) {
  // The level number stays at the top while the reward panel beside the board hides once no
  // reward is left ahead.
  // Beside the home button (the top centre belongs to the cute/scary switch when it is offered),
  // on a shade so that it reads over clouds and sky alike.
  auto& plate = UiKit::Image(hud.root, "LevelPlate",
                             Place::At({0.0f, 1.0f}, {330, 112}, {kMargin * 2 + kHudButton * 1.3f, -kMargin + 8}),
                             "UI/Button", Theme::Shade(0.3f));
  hud.blockImages.emplace_back(&plate);
  hud.levelPlate = &plate.node();
  hud.parts.levelPlate = &plate.node();
  auto& level = UiKit::Text(&plate.node(), "LevelNumber", Place::At({0.0f, 1.0f}, {300, 50}, {16, -8}), "Level 1", 38,
                            Theme::White(), engine::TextAlign::Left, true);
  // Its pieces are placed for the window's shape (SortingLayout).
  auto& panel = UiKit::Image(hud.root, "NextReward", Place::At({0.0f, 0.5f}, {220, 320}, {kMargin, 0}), "UI/Panel",
                             Theme::Plate(0.92f));
  hud.blockImages.emplace_back(&panel);
  engine::Node* node = &panel.node();
  auto& view = node->AddComponent<SortingUi::NextRewardView>();
  hud.links.nextRewardView.Reset(&view);
  // A stand-by rectangle for the pieces below; SortingLayout::Apply gives each its real place, so
  // changing this one does not move them for good.
  const Place somewhere = Place::At({0.5f, 0.5f}, {100, 30});
  hud.parts.panel = node;
  hud.parts.title =
      &UiKit::Text(node, "NextRewardTitle", somewhere, "Next reward", 22, Theme::Ink(), engine::TextAlign::Center, true)
           .node();
  hud.parts.picture = &RewardPicture(node, "RewardPreview", somewhere).node();
  auto& name = UiKit::Text(node, "NextRewardName", somewhere, "", 22, Theme::Ink(), engine::TextAlign::Center, true);
  auto& hint = UiKit::Text(node, "NextRewardHint", somewhere, "", 18, Theme::InkSoft());
  hud.parts.name = &name.node();
  hud.parts.hint = &hint.node();
  // The level label sits on the plate, outside the panel, though the panel's view holds it; hiding
  // the panel node therefore leaves it in sight.
  view.currentLevelPlace.Reset(&level);
  view.nextRewardOnLevelPlace.Reset(&hint);
  view.rewardName.Reset(&name);
  hud.blockTexts.emplace_back(&level);
  hud.blockTexts.emplace_back(&hint);
  hud.blockTexts.emplace_back(&name);
}

// Fills the Hud in an order that matters: the root, then the level plate that carries the move
// counter, then the layout, which copies the finished parts.
SortingView::Hud SortingView::BuildHud(engine::Node& gameRoot) {
  Hud hud;
  hud.root = UiKit::Rect(&gameRoot, "SortingHud", Place::Fill());
  hud.root->SetAsFirstSibling();  // under the game window's own controls
  BuildNextReward(hud);

  // Offsets of a button's top right corner from the window's. Restart is at -150 and undo at -244;
  // with buttons 76 wide, that leaves one margin of 18 between them. SortingLayout repeats the
  // undo sum, so change both together.
  const float top = -kMargin - kHudButton * 0.5f;
  auto& restart = UiKit::Button(hud.root, "RestartLevelButton",
                                Place::At({1, 1}, glm::vec2(kHudButton), {-kMargin * 2 - kHudButton * 1.5f, top}),
                                "UI/Button", Theme::Accent(), "UI/Icons/Restart", "", nullptr);
  hud.links.restartButton.Reset(&restart);
  auto& undo = UiKit::Button(hud.root, "UndoButton",
                             Place::At({1, 1}, glm::vec2(kHudButton), {-kMargin * 3 - kHudButton * 2.5f, top}),
                             "UI/Button", Theme::Secondary(), "UI/Icons/Back", "", nullptr);
  // A child of the level plate, so it follows when the layout moves the plate.
  auto& moves = UiKit::Text(hud.levelPlate, "MovesText", Place::At({0.0f, 1.0f}, {300, 34}, {16, -58}), "Moves: 0", 24,
                            Theme::White(), engine::TextAlign::Left, true);
  auto& movesView = undo.node().AddComponent<SortingUi::MovesView>();
  movesView.movesText.Reset(&moves);
  movesView.undoButton.Reset(&undo);
  hud.links.movesView.Reset(&movesView);
  hud.parts.undo = &undo.node();

  // On a soft shade, so that it reads over the meadow on both sides.
  auto& plate =
      UiKit::Image(hud.root, "TutorText", Place::At({0.5f, 0.0f}, {960, 84}, {0, 20}), "UI/Panel", Theme::Shade(0.35f));
  auto& tutor = UiKit::Text(&plate.node(), "TutorCaption", Place::Fill(glm::vec4(32, 6, 32, 6)),
                            "Tibblas like their own kind: drag the top ones onto it, or into an empty tube", 20,
                            Theme::White(), engine::TextAlign::Center, true);
  hud.parts.tutorPlate = &plate.node();
  hud.tutorText = &plate.node();
  hud.links.tutorText.Reset(&plate.node());
  hud.blockImages.emplace_back(&plate);
  hud.blockTexts.emplace_back(&tutor);

  // The panel, the hint and the undo button stand for the window's shape, and the board is
  // framed in what they leave free.
  auto& layout = hud.root->AddComponent<SortingLayout>();
  // A copy of the pointers: a part added to hud.parts after this line would not be laid out.
  layout.parts = hud.parts;
  // Without a switch the reference stays empty, and SortingLayout::Current reports it as not
  // shown.
  layout.modeSwitch.Reset(gameRoot.Find("Hud/ModeSwitch"));
  // Holds references that are tested on each call instead of bare pointers, since the callback is
  // kept beyond this function. On a 1280x720 canvas without the switch it gives 256 at the left,
  // 137 at the top and 118 at the bottom, or 34 there once the hint is hidden.
  hud.links.keepClear = [hint = engine::Ref<engine::Node>(&plate.node()),
                         at = engine::Ref<SortingLayout>(&layout)](glm::vec2 canvas) {
    // The layout supplies just the switch's state; the canvas size comes from the caller.
    SortingLayout::Shape shape = at ? at->Current() : SortingLayout::Shape{};
    shape.canvas = canvas;
    return SortingLayout::KeepClear(shape, hint && hint->activeSelf());
  };
  hud.links.canvasArea.Reset(hud.root->GetComponent<engine::UiRect>());
  return hud;
}

// Leaves the window hidden and its configs and rewardRenderer unset; Build sets those two.
SortingUi::LevelCompleteView& SortingView::BuildResult(engine::Node& canvas) {
  engine::Node* root = UiKit::Dialog(&canvas, "LevelComplete", {740, 520}, "Level complete!");
  auto& view = root->AddComponent<SortingUi::LevelCompleteView>();
  // Relies on UiKit::Dialog naming its card "Card"; the result is dereferenced unchecked.
  engine::Node& card = *root->Find("Card");
  // The earned character's song starts before the window shows: its player lives on a node
  // that is always active.
  view.audioSource.Reset(
      &UiKit::Rect(&canvas, "LevelCompleteSound", Place::Fill())->AddComponent<engine::AudioPlayer>());
  auto& earned = UiKit::Text(&card, "EarnedText", Place::At({0.5f, 1.0f}, {600, 40}, {0, -110}),
                             "You got a new Tibbla!", 28, Theme::Ink(), engine::TextAlign::Center, true);
  view.earnedText.Reset(&earned);
  // Shows the same texture as the HUD's preview, so both pictures change together with what the
  // reward camera draws.
  view.earnedTibble.Reset(&RewardPicture(&card, "EarnedTibble", Place::At({0.5f, 0.5f}, {150, 150}, {0, 44})));
  view.earnedName.Reset(&UiKit::Text(&card, "EarnedName", Place::At({0.5f, 0.5f}, {400, 34}, {0, -52}), "", 28,
                                     Theme::Ink(), engine::TextAlign::Center, true));
  auto& getOn = UiKit::Text(&card, "GetOnLevelText", Place::At({0.5f, 0.5f}, {400, 120}, {-70, 40}), "", 26,
                            Theme::Ink(), engine::TextAlign::Center, true);
  view.getOnLevelText.Reset(&getOn);
  view.getOnLevelTibble.Reset(
      &UiKit::Picture(&card, "GetOnLevelTibble", Place::At({0.5f, 0.5f}, {120, 120}, {200, 50}), "", Theme::White()));
  view.getOnLevelName.Reset(&UiKit::Text(&card, "GetOnLevelName", Place::At({0.5f, 0.5f}, {220, 30}, {200, -38}), "",
                                         24, Theme::Ink(), engine::TextAlign::Center, true));
  auto& moves =
      UiKit::Text(&card, "ResultMovesText", Place::At({0.5f, 0.0f}, {620, 40}, {0, 150}), "", 24, Theme::InkSoft());
  view.movesText.Reset(&moves);
  // The two buttons are 320 wide and centred 170 either side of the middle: a gap of 20 between
  // them and 40 to the card's edges.
  auto& next = UiKit::Button(&card, "NextLevelButton", Place::At({0.5f, 0.0f}, {320, 78}, {170, 48}), "UI/Button",
                             Theme::Good(), "UI/Icons/Next", "Next level", nullptr);
  auto& menu = UiKit::Button(&card, "MenuButton", Place::At({0.5f, 0.0f}, {320, 78}, {-170, 48}), "UI/Button",
                             Theme::Secondary(), "UI/Icons/Home", "To the stage", nullptr);
  view.nextLevelButton.Reset(&next);
  view.menuButton.Reset(&menu);
  root->SetActive(false);
  return view;
}

// Calls the builders in the order their shared state needs, then joins their results.
void SortingView::Build(engine::Node& canvas, engine::Node& gameRoot, engine::Node& world, ConfigsHolder& configs) {
  engine::Node& rewardCell = BuildRewardStage(world);
  auto& renderer = world.scene().CreateNode("RewardRenderer", &world)->AddComponent<SortingUi::RewardRenderer>();
  renderer.characterCell.Reset(rewardCell.GetComponent<CharacterCell>());

  Hud hud = BuildHud(gameRoot);
  SortingUi::LevelCompleteView& result = BuildResult(canvas);
  hud.links.levelCompleteView.Reset(&result);
  result.configs.Reset(&configs);
  result.rewardRenderer.Reset(&renderer);
  hud.links.nextRewardView->configs.Reset(&configs);
  hud.links.nextRewardView->rewardRenderer.Reset(&renderer);
  // Optional: without that node the link stays empty.
  if (engine::Node* settings = gameRoot.Find("Hud/SettingsButton"))
    hud.links.settingsButton.Reset(settings->GetComponent<engine::Button>());
  hud.links.configs.Reset(&configs);

  // Appended, so entries already in the list stay, whereas the two raycast lists below are
  // replaced outright.
  configs.baseGameActiveObjects.emplace_back(hud.root);
  if (engine::Node* camera = rewardCell.parent()->Find("RewardCamera"))
    configs.baseGameActiveObjects.emplace_back(camera);
  configs.blockRaycastImages = hud.blockImages;
  configs.blockRaycastTxts = hud.blockTexts;
  hud.root->SetActive(false);

  // Comes after the links are complete, the result window, configs and settings button included.
  Scripts::Game::Sorting::SortingTemplates::Register(hud.links);
  // Looks for the event system at this moment; if there is none yet, no raycaster is added.
  if (engine::EventSystem* events = engine::EventSystem::current())
    Scripts::Game::Sorting::SortingTemplates::AddPointerRaycaster(*events);
}

#include "scene/CubeView.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "app/ResponsiveLayout.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "unlock/CubeScenery.h"
#include "unlock/UnlockGame.h"
#include "unlock/UnlockWindow.h"

namespace {

// Far below the stage, so the mini-game's camera never sees the stage and the stage's never the cube.
constexpr glm::vec3 kScenePosition{0.0f, -400.0f, 0.0f};
constexpr glm::vec3 kCameraOffset{0.0f, 0.6f, 10.5f};
constexpr float kFieldOfView = 42.0f;  // vertical, in landscape windows
constexpr glm::vec3 kSkyPosition{0.0f, 0.0f, -24.0f};
// The card naming who is inside, and the corner the back button keeps (its inset, side and a gap).
constexpr float kInsideWidth = 420.0f;
constexpr float kInsideHeight = 88.0f;
constexpr float kInsideTop = -62.0f;
constexpr float kBackCorner = 70.0f + 96.0f + 16.0f;
constexpr float kTallWindow = 1.3f;      // height over width from which a window counts as tall
constexpr float kBannerHeight = 156.0f;  // the "Unlocked!" banner: its title and who was won

engine::ParticleSystem& Confetti(engine::Scene& scene, engine::Node& parent, const char* name, glm::vec3 position,
                                 uint32_t seed) {
  engine::Node* node = scene.CreateNode(name, &parent);
  node->SetLocalPosition(position);
  auto& confetti = node->AddComponent<engine::ParticleSystem>();
  confetti.seed = seed;
  confetti.burstCount = 90;
  confetti.emissionRate = 30.0f;
  confetti.duration = 1.2f;
  confetti.speed = {5.0f, 9.0f};
  confetti.spreadAngle = 40.0f;
  confetti.size = {0.12f, 0.22f};
  confetti.lifetime = {1.4f, 2.4f};
  confetti.colors = {Theme::Primary(), Theme::Secondary(), Theme::Accent(), Theme::Good(), Theme::White()};
  confetti.shape = engine::ParticleSystem::Shape::Star;
  return confetti;
}

}  // namespace

UnlockWindow& CubeView::Build(engine::Scene& scene, engine::Node& canvas) {
  UnlockWindow& window = BuildWindow(canvas);
  engine::Camera& camera = BuildWorld(scene, window);
  // The cube keeps its width on screen in narrow windows: the vertical field of view opens up
  // so that the horizontal one stays that of a landscape window.
  auto& layout = window.node().AddComponent<Code::UI::Utils::ResponsiveLayout>();
  layout.onLayout = [&camera](glm::vec2 size) {
    const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
    const float halfFov = glm::radians(kFieldOfView * 0.5f);
    camera.fieldOfView = aspect >= 1.0f ? kFieldOfView : glm::degrees(2.0f * std::atan(std::tan(halfFov) / aspect));
  };
  return window;
}

engine::Camera& CubeView::BuildWorld(engine::Scene& scene, UnlockWindow& window) {
  engine::Node* root = scene.CreateNode("UnlockScene");
  root->SetWorldPosition(kScenePosition);
  engine::Node* cameraNode = scene.CreateNode("CubeCamera", root);
  cameraNode->SetLocalPosition(kCameraOffset);
  auto& camera = cameraNode->AddComponent<engine::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.farClip = 60.0f;
  camera.backgroundColor = Theme::Hex("#4a3a78");
  camera.LookAt(kScenePosition);
  // The side's sky, far behind the cube, drawn before everything else.
  engine::Node* skyNode = scene.CreateNode("CubeSky", root);
  skyNode->SetLocalPosition(kSkyPosition);
  auto& sky = skyNode->AddComponent<engine::SpriteRenderer>();
  sky.sortingOrder = -100;
  auto& scenery = root->AddComponent<CubeScenery>();
  scenery._camera = &camera;
  scenery._sky = &sky;
  engine::Node* cubeRoot = scene.CreateNode("Cube", root);
  // Turned a little, so that three faces show and it reads as a cube from the first frame.
  cubeRoot->SetLocalRotation(glm::quat(glm::radians(glm::vec3(18.0f, -32.0f, 0.0f))));
  window._completeEffect = {&Confetti(scene, *root, "ConfettiLeft", {-4.0f, -3.5f, 1.0f}, 11),
                            &Confetti(scene, *root, "ConfettiRight", {4.0f, -3.5f, 1.0f}, 23)};
  root->SetActive(false);

  auto& game = scene.CreateNode("UnlockGame")->AddComponent<UnlockGame>();
  game._scene = root;
  game._cubeRoot = cubeRoot;
  game._camera = &camera;
  game._blocksLayer = 1u << 7;
  game._scenery = &scenery;
  game._window = &window;
  window.OnBack().Subscribe(game, [&game] { game.Hide(); });
  return camera;
}

void CubeView::BuildInside(engine::Node& parent, UnlockWindow& window) {
  engine::Node* inside =
      UiKit::Rect(&parent, "UnlockInside", Place::At({0.5f, 1}, {kInsideWidth, kInsideHeight}, {0, kInsideTop}));
  // Beside the way back in the corner; in a tall window under it, where there is room above the
  // cube; else beside it still, narrower and in a smaller type.
  auto& fit = parent.AddComponent<Code::UI::Utils::ResponsiveLayout>();
  fit.onLayout = [inside, &window](glm::vec2 size) {
    const float room = size.x - 2.0f * kBackCorner;
    const bool under = room < kInsideWidth && size.y >= size.x * kTallWindow;
    const float width = under ? kInsideWidth : std::min(kInsideWidth, room);
    if (auto* rect = inside->GetComponent<engine::UiRect>()) {
      rect->SetSizeDelta({width, kInsideHeight});
      rect->SetAnchoredPosition({0.0f, under ? -(kBackCorner + kInsideHeight * 0.5f) : kInsideTop});
    }
    if (engine::Label* name = window._characterName.get()) name->fontSize = width < kInsideWidth ? 24.0f : 30.0f;
  };
  auto& plate = UiKit::Image(inside, "Plate", Place::Fill(), "UI/Panel", Theme::Plate(0.95f));
  plate.raycastTarget = false;
  window._characterIcon =
      &UiKit::Picture(&plate.node(), "Icon", Place::At({0, 0.5f}, {56, 56}, {40, 0}), "", Theme::White());
  window._characterIcon->preserveAspect = true;
  window._characterName = &UiKit::Text(&plate.node(), "Name", Place::Fill(glm::vec4(104, 10, 12, 10)), "", 30,
                                       Theme::Ink(), engine::TextAlign::Left, true);
}

UnlockWindow& CubeView::BuildWindow(engine::Node& canvas) {
  engine::Node* root = UiKit::Rect(&canvas, "Unlock", Place::Fill());
  auto& window = root->AddComponent<UnlockWindow>();
  UiKit::Button(root, "UnlockBack", Place::At({0, 1}, {96, 96}, {70, -70}), "UI/Button", Theme::Secondary(),
                "UI/Icons/Home", "", [&window] { window.BackClick(); });

  // While the cube is played: who is inside it at the top, how to play at the bottom.
  engine::Node* play = UiKit::Rect(root, "UnlockPlay", Place::Fill());
  BuildInside(*play, window);
  engine::Node* hint = UiKit::Rect(play, "UnlockHint", Place::At({0.5f, 0}, {660, 84}, {0, 70}));
  UiKit::Image(hint, "Plate", Place::Fill(), "UI/Panel", Theme::Plate(0.9f)).raycastTarget = false;
  UiKit::Text(hint, "Text", Place::Fill(glm::vec4(24, 8, 24, 8)), "Drag to turn the cube, tap a block to slide it out",
              24, Theme::Ink());
  window._tutorialPanel = play;

  // Solved: a banner over the growing cube, and the way back in the corner, where a player still
  // tapping at the cube does not hit it by accident.
  engine::Node* done = UiKit::Rect(root, "UnlockComplete", Place::Fill());
  engine::Node* banner = UiKit::Rect(done, "Banner", Place::At({0.5f, 1}, {520, kBannerHeight}, {0, -56}));
  // In a narrow window the banner narrows so that it keeps clear of the way back in the corner.
  auto& fit = done->AddComponent<Code::UI::Utils::ResponsiveLayout>();
  fit.onLayout = [banner, &window](glm::vec2 size) {
    constexpr float kCorner = 70.0f + 96.0f + 16.0f;  // the back button's inset, its side and a gap
    const float width = std::min(520.0f, size.x - 2.0f * kCorner);
    if (auto* rect = banner->GetComponent<engine::UiRect>()) rect->SetSizeDelta({width, kBannerHeight});
    // "Singer 7 joins the band" keeps to one line in the narrowed banner.
    if (engine::Label* name = window._completeName.get()) name->fontSize = width < 440.0f ? 21.0f : 26.0f;
  };
  auto& plate = UiKit::Image(banner, "Plate", Place::Fill(), "UI/Panel", Theme::Plate(0.95f));
  plate.raycastTarget = false;
  // The title on the face's upper part, who was won under it.
  UiKit::Text(&plate.node(), "Title", Place::Fill(glm::vec4(16, kBannerHeight - 76, 16, 24)), "Unlocked!", 38,
              Theme::Ink(), engine::TextAlign::Center, true);
  window._completeName = &UiKit::Text(&plate.node(), "Name", Place::Fill(glm::vec4(20, 36, 20, 76)), "", 26,
                                      Theme::Ink(), engine::TextAlign::Center, true);
  UiKit::Button(done, "UnlockFinish", Place::At({1, 0}, {300, 84}, {-40, 40}), "UI/Button", Theme::Good(),
                "UI/Icons/Play", "Play with it", [&window] { window.FinishClick(); });
  done->SetActive(false);
  window._completePanel = done;
  root->SetActive(false);
  return window;
}

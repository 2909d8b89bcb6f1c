/*
 * Registers builders with the engine's template store; each one assembles a node tree with sizes,
 * layers and sprite paths from the board layout. Templates refer to each other by name: the level
 * manager gets the container template's name, and a container gets the creature's and instantiates
 * it in its Init, so Register has to run before either is made. BuildLocation also wires the
 * manager to the camera, hand, drop catcher and interface links. The pointer raycaster is added
 * separately and finds the containers and the drop catcher through the layer that their builders
 * set.
 */
#include "sorting/SortingTemplates.h"

#include "content/GameModeType.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Templates.h"
#include "platform/ui/EventSystem.h"
#include "sorting/BoardCamera.h"
#include "sorting/BoardLayout.h"
#include "sorting/BoardMusic.h"
#include "sorting/ContainerPointsData.h"
#include "sorting/DropHolder.h"
#include "sorting/Hand.h"
#include "sorting/LevelManager.h"
#include "sorting/SpriteFetcher.h"
#include "sorting/Tibble.h"
#include "sorting/TibbleContainer.h"
#include "stage/GameplayLocation.h"

namespace Scripts::Game::Sorting {

namespace {

using ModeFetching::Impls::SpriteFetcher;

engine::Node* Child(engine::Node& parent, const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
  engine::Node* node = engine::Runtime::Get().scene().CreateNode(name, &parent);
  node->SetLocalPosition(position);
  return node;
}

// An empty path gives no sprite, which AddSprite accepts: the renderer is still made, without a
// picture.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
  if (path.empty()) return nullptr;
  return engine::Resources::Get().Load<engine::Sprite>(path);
}

// A sprite drawn `width` units wide (its height follows the picture).
engine::SpriteRenderer& AddSprite(engine::Node& node, std::shared_ptr<engine::Sprite> sprite, float width,
                                  int sortingOrder) {
  auto& renderer = node.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = sortingOrder;
  // Pixels per unit come from the picture's own width: 512 pixels drawn 2 units wide need 256. The
  // sprite has to be read before it is moved into the renderer below; a null sprite or one of zero
  // width keeps the renderer's default.
  if (sprite && sprite->rect.z > 0.0f) renderer.pixelsPerUnit = sprite->rect.z / width;
  renderer.sprite = std::move(sprite);
  return renderer;
}

// The board layout every template of the puzzle reads (the resources keep the parsed file);
// defaults when the file is broken.
BoardLayout Board() { return BoardLayout::Load().value_or(BoardLayout{}); }

}  // namespace

void SortingTemplates::Register(const SceneLinks& links) {
  engine::Templates& templates = engine::Templates::Get();
  // The links are captured by value, so the builder can run after the caller's struct is gone.
  templates.Register(kLocation, [links](engine::Node& root) { BuildLocation(links, root); });
  templates.Register(kContainer, &SortingTemplates::BuildContainer);
  templates.Register(kTibble, &SortingTemplates::BuildTibble);
}

void SortingTemplates::AddPointerRaycaster(engine::EventSystem& events) {
  events.AddRaycaster([](glm::vec2 pixel, std::vector<engine::UiHit>& hits) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The layer number becomes a one-bit mask, so layer 8 gives 256 and colliders on other layers
    // are ignored.
    const auto hit = engine::Physics::ScreenRaycast(*camera, pixel, engine::Physics::kUnlimited,
                                                    1u << static_cast<unsigned>(Board().pointerLayer), true);
    // The node reported is the collider's own, which is why the container and the drop catcher
    // carry their component and collider on the same node.
    if (hit && hit->collider) hits.push_back({&hit->collider->node(), 0});
  });
}

void SortingTemplates::BuildLocation(const SceneLinks& links, engine::Node& root) {
  const BoardLayout board = Board();
  auto& location = root.AddComponent<GameplayLocation>();
  location._mode = GameModeType::Sorting;
  location.opensTutorial = false;  // the first level's hint teaches the puzzle
  auto& camera = root.AddComponent<BoardCamera>();
  camera.distance = board.cameraDistance;
  camera.minFieldOfView = board.minFieldOfView;
  camera.margin = board.boardMargin;
  camera.keepClear = links.keepClear;
  camera.canvasArea = links.canvasArea;
  camera.backdrop.Reset(BuildBackdrop(board, root));
  camera.backdropSize = board.backdropSize;

  engine::Node* drop = Child(root, "DropHolder", board.dropHolderPosition);
  drop->SetLayer(board.pointerLayer);
  drop->AddComponent<engine::BoxCollider>(board.dropHolderSize);
  auto& dropHolder = drop->AddComponent<DropHolder>();
  Hand& hand = BuildHand(board, root);

  // The camera, hand and drop catcher are built before this point because the manager links to
  // them.
  engine::Node* level = Child(root, "Level");
  auto& manager = level->AddComponent<LevelManager>();
  manager.tibbleContainerTemplate = kContainer;
  manager.containerPointsData = ContainerPointsData::Load(*Child(root, "Layouts"));
  manager.containerSpacing = board.containerSpacing;
  manager.audioSource.Reset(&level->AddComponent<engine::AudioPlayer>());
  manager.levelEndDelay = board.levelEndDelay;
  manager.songTime = board.songTime;
  manager.soundDropTime = board.soundDropTime;
  manager.tibbleJumpForce = board.tibbleJumpForce;
  manager.tutorText = links.tutorText;
  manager.boardCamera.Reset(&camera);
  manager.hand.Reset(&hand);
  manager.dropHolder.Reset(&dropHolder);
  manager.configs = links.configs;
  manager.restartButton = links.restartButton;
  manager.settingsButton = links.settingsButton;
  manager.movesView = links.movesView;
  manager.nextRewardView = links.nextRewardView;
  manager.levelCompleteView = links.levelCompleteView;
  Child(root, "BoardMusic")->AddComponent<BoardMusic>().manager.Reset(&manager);
}

engine::Node* SortingTemplates::BuildBackdrop(const BoardLayout& board, engine::Node& root) {
  engine::Node* backdrop = Child(root, "Backdrop", board.backdropPosition);
  // The renderer and the fetcher share this sprite: the first use copies the pointer and only the
  // later one moves it.
  auto cute = LoadSprite(board.cuteBackdrop);
  // backdropSize.x units wide at scale 1 (the picture's proportions are those of backdropSize);
  // the board camera scales it to cover the view.
  AddSprite(*backdrop, cute, board.backdropSize.x, -100);
  auto& fetcher = backdrop->AddComponent<SpriteFetcher>();
  fetcher.cuteSprite = std::move(cute);
  fetcher.scarySprite = LoadSprite(board.scaryBackdrop);
  return backdrop;
}

Hand& SortingTemplates::BuildHand(const BoardLayout& board, engine::Node& root) {
  engine::Node* handNode = Child(root, "Hand");
  auto& hand = handNode->AddComponent<Hand>();
  for (std::size_t i = 0; i < board.handPoints.size(); ++i)
    hand.tibblePoints.emplace_back(Child(*handNode, "Point" + std::to_string(i), board.handPoints[i]));
  return hand;
}

void SortingTemplates::BuildContainer(engine::Node& root) {
  const BoardLayout board = Board();
  root.SetLayer(board.pointerLayer);
  root.AddComponent<engine::BoxCollider>(board.colliderSize);
  auto& container = root.AddComponent<TibbleContainer>();
  // AddTibble limits a stack by this capacity, while SlotPosition places creatures by the slot
  // nodes made below. The two come from separate board values and have to be kept in step: with a
  // capacity of 5 and 4 slots, a fifth creature would stand at the container's own position.
  container.maxTibbleCount = board.capacity;
  container.tibbleDragSortingOrder = board.dragSortingOrder;
  container.tibbleTemplate = kTibble;
  container.audioSource.Reset(&root.AddComponent<engine::AudioPlayer>());

  engine::Node* glow = Child(root, "Glow", {0.0f, 0.0f, -0.5f});
  AddSprite(*glow, LoadSprite(board.glowSprite), board.containerSize.x * 1.25f, -1);
  container.fullGlow.Reset(glow);
  engine::Node* tube = Child(root, "Tube");
  AddSprite(*tube, LoadSprite(board.tubeSprite), board.containerSize.x, 0);
  auto& tint = tube->AddComponent<SpriteFetcher>();
  tint.cuteColor = board.cuteTubeColor;
  tint.scaryColor = board.scaryTubeColor;
  // Sorting orders layer the parts: with a creature order of 3, the glow is at -1, the tube at 0,
  // the halo at 2, the creature at 3 and this front at 5.
  engine::Node* front = Child(root, "Front", {0.0f, 0.0f, 1.5f});
  AddSprite(*front, LoadSprite(board.frontSprite), board.containerSize.x, board.creatureSortingOrder + 2);
  for (std::size_t i = 0; i < board.slots.size(); ++i)
    container.tibblePoints.emplace_back(Child(root, "Slot" + std::to_string(i), board.slots[i]));
}

void SortingTemplates::BuildTibble(engine::Node& root) {
  const BoardLayout board = Board();
  auto& renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = board.creatureSortingOrder;
  constexpr float kIconPixels = 256.0f;  // the catalogue's icons
  // No sprite is set yet, so the scale assumes a fixed icon width instead of reading the picture
  // as AddSprite does: a creature size of 2 gives 128 pixels per unit.
  renderer.pixelsPerUnit = kIconPixels / board.creatureSize;
  root.AddComponent<Tibble>().spriteRenderer.Reset(&renderer);
  // A board without a halo picture ends the build here, so parts that every creature needs must be
  // added above this line.
  if (board.haloSprite.empty()) return;
  engine::Node* halo = Child(root, "Halo", {0.0f, 0.0f, -0.2f});
  AddSprite(*halo, LoadSprite(board.haloSprite), board.creatureSize * 1.6f, board.creatureSortingOrder - 1);
  auto& tint = halo->AddComponent<SpriteFetcher>();
  tint.cuteColor = board.cuteHaloColor;
  tint.scaryColor = board.scaryHaloColor;
}

}  // namespace Scripts::Game::Sorting

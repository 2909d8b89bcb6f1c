/*
 * Gives stage and pad tests a working scene plus helpers to query and drive it. SetUp installs the
 * loaders and template factories, then BuildScene creates the nodes, wires them by hand and loads
 * a location. Until BuildScene has run, the scene pointers are null and the queries can't be used.
 * The pointer helpers queue an event and run a frame, so its effects can be checked as soon as
 * they return.
 */
#pragma once

// A small game scene for behaviour tests of the stage and the pad: the interface with its
// windows, the map with a location root, the background root, the cute/scary switch, the
// stage camera and a pad with items, built from the real templates and driven through the
// pointer at 60 frames per second.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "app/Interface.h"
#include "app/MenuWindow.h"
#include "app/TakeStore.h"
#include "app/TutorialWindow.h"
#include "pad/SoundPad.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderLoaders.h"
#include "platform/resources/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "recording/AudioRecorderWindow.h"
#include "sorting/ConfigsHolder.h"
#include "stage/BackgroundManager.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"
#include "stage/GameModeButton.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"
#include "stage/StageTemplates.h"
#include "support/HeadlessFixture.h"
#include "unlock/UnlockWindow.h"

namespace stagetest {

// Describes one pad item to build. The recording flag also shows in the node's name: Orange
// becomes OrangeSlot, which is what ItemOrder then reports.
struct ItemSpec {
  CharacterType type = CharacterType::Orange;
  bool canRecording = false;
};

// Call BuildScene once per test: items is only ever appended to, so a second call would mix old
// and new entries.
class StageFixture : public testkit::HeadlessFixture {
 protected:
  // Tests compare this height with screen points, so it relies on one canvas unit being one screen
  // pixel.
  static constexpr float kPadHeight = 160.0f;

  void SetUp() override {
    HeadlessFixture::SetUp();
    rt().AddService(std::make_unique<engine::EventSystem>(rt()));
    // The game's asset loaders, as the platform services install them.
    engine::RegisterRenderLoaders();
    engine::RegisterAudioLoaders();
    // Records every character template asked for, then lets the real factory build it.
    engine::Templates::Get().RegisterPrefix("Prefabs/Characters/", [this](const std::string& path, engine::Node&) {
      spawnedTemplates.push_back(path);
      // False declines the request, so the lookup goes on to the factory that StageTemplates
      // registers below.
      return false;
    });
    StageTemplates::Register();
    // Three separate empty sprites, so a test can tell by pointer which one an item shows.
    recordBack = std::make_shared<engine::Sprite>();
    baseBack = std::make_shared<engine::Sprite>();
    dragSprite = std::make_shared<engine::Sprite>();
  }

  // Builds the scene and loads the location of the menu mode, as a menu entry would.
  void BuildScene(const std::vector<ItemSpec>& specs, GameModeType menuMode = GameModeType::Cute,
                  float padHeight = kPadHeight) {
    {
      // Components are added first and get their fields afterwards, so the batch encloses the
      // whole construction and closes before the location is loaded.
      engine::CreationBatch batch(scene());
      // The order of these calls is fixed: BuildWindows uses the map and holder made here, and
      // BuildPad fills the pad node that BuildWindows creates.
      BuildWorld();
      engine::Node* canvas = Ui("Canvas", nullptr);
      canvas->AddComponent<engine::Canvas>();
      BuildWindows(*canvas, menuMode);
      BuildSwitch(*canvas);
      BuildPad(*canvas, specs, padHeight);
    }
    // Comes after the build because the handler that shows the right interface for the mode is
    // subscribed in BuildWindows.
    map->LoadLocation(menuMode);
    Frames(1);
  }

  // --- queries ---
  GameplayLocation* location() const { return map->CurrentLocation(); }
  // at() throws on a wrong number, and a negative one turns into a huge index and throws too, so
  // the test fails instead of reading past the end.
  CharacterCell* Cell(int index) const { return location()->Cells().at(static_cast<size_t>(index)); }
  // Projects a point half a unit above the cell's origin through the stage camera and drops the
  // depth.
  glm::vec2 CellPoint(int index) const {
    const glm::vec3 p = camera->WorldToScreenPoint(Cell(index)->node().worldPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    return {p.x, p.y};
  }
  // Interface nodes already live in screen coordinates, so unlike CellPoint this needs no camera.
  glm::vec2 ItemPoint(const SoundPadItem* item) const {
    const glm::vec3 p = item->node().worldPosition();
    return {p.x, p.y};
  }
  // Follows the current children of itemsRoot, so it shows reordering and items moved to another
  // parent, whereas items keeps the order of building.
  std::vector<std::string> ItemOrder() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < itemsRoot->childCount(); ++i) names.push_back(itemsRoot->child(i)->name());
    return names;
  }
  engine::UiImage* Icon(const SoundPadItem* item) const { return item->_iconHolder.front().get(); }
  engine::UiImage* Background(const SoundPadItem* item) const { return item->_backgroundHolder.front().get(); }

  // --- the pointer ---
  void PressAt(glm::vec2 p) {
    // The event is only queued here; the frame gives the scene the chance to handle it.
    rt().input().QueuePointerDown(p);
    Frames(1);
  }
  void ReleaseAt(glm::vec2 p) {
    rt().input().QueuePointerUp(p);
    Frames(1);
  }
  // Starts at step 1, so the starting point is not sent again: with six steps the first move lands
  // at 1/6 of the way and the last exactly on the target. Each step costs one frame.
  void MoveTo(glm::vec2 from, glm::vec2 to, int steps = 6) {
    for (int k = 1; k <= steps; ++k) {
      rt().input().QueuePointerMove(glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps)));
      Frames(1);
    }
  }
  void Tap(glm::vec2 p) {
    PressAt(p);
    ReleaseAt(p);
  }
  void DragItemTo(SoundPadItem* item, glm::vec2 target) {
    // Read before the press, because the item may move once the drag has begun.
    const glm::vec2 from = ItemPoint(item);
    PressAt(from);
    MoveTo(from, target);
    ReleaseAt(target);
  }
  void DragItemToCell(SoundPadItem* item, int cell) { DragItemTo(item, CellPoint(cell)); }

  // A take of `seconds` of a sine, stored where the recorder keeps the item's take.
  void WriteTake(GameModeType mode, CharacterType type, float seconds = 1.0f) {
    const int frames = static_cast<int>(seconds * 44100.0f);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    // The samples climb from -5000 to 4900 and start over every 100 frames, which makes 441 cycles
    // a second.
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>((i % 100) * 100 - 5000);
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    const std::filesystem::path path = TakeStore::PathOf(mode, type);
    // An output stream creates the file but not its folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches the little-endian WAV format only on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. One second has 88200 data bytes, so 88236 is written.
    u32(data + 36);
    out.write("WAVEfmt ", 8);
    // Sixteen bytes of format follow: PCM, one channel, 44100 frames a second, 44100 * 2 = 88200
    // bytes a second, 2 bytes a frame and 16 bits a sample.
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
  }

  // --- the scene ---
  Interface* ui = nullptr;
  MenuWindow* menu = nullptr;
  GameWindow* game = nullptr;
  TutorialWindow* tutorial = nullptr;
  AudioRecorderWindow* recorder = nullptr;
  Map* map = nullptr;
  BackgroundManager* backgrounds = nullptr;
  GameModeButton* button = nullptr;
  ConfigsHolder* holder = nullptr;
  engine::Camera* camera = nullptr;
  engine::Node* stageUi = nullptr;
  engine::Node* sortingUi = nullptr;
  SoundPad* pad = nullptr;
  engine::Node* itemsRoot = nullptr;
  std::vector<SoundPadItem*> items;
  // Holds the character templates asked for, in order, for the whole test; clear it before
  // checking a single request.
  std::vector<std::string> spawnedTemplates;
  std::shared_ptr<engine::Sprite> recordBack, baseBack, dragSprite;

 private:
  engine::Node* padNode_ = nullptr;

  engine::Node* Node(const std::string& name, engine::Node* parent) { return scene().CreateNode(name, parent); }
  engine::Node* Ui(const std::string& name, engine::Node* parent) {
    engine::Node* n = Node(name, parent);
    n->AddComponent<engine::UiRect>();
    return n;
  }
  // Only for nodes made by Ui(), since a node without a UiRect would give a null dereference.
  static engine::UiRect& Rect(engine::Node* n) { return *n->GetComponent<engine::UiRect>(); }

  void BuildWorld() {
    engine::Node* cameraNode = Node("Main Camera", nullptr);
    camera = &cameraNode->AddComponent<engine::Camera>();
    camera->taggedMain = true;
    StageTemplates::PlaceCamera(*camera, GameModeType::Cute);
    engine::Node* world = Node("World", nullptr);
    map = &world->AddComponent<Map>();
    map->_locationRoot = Node("Locations", world);
    backgrounds = &world->AddComponent<BackgroundManager>();
    backgrounds->_backgroundRoot = Node("Backgrounds", world);
    holder = &world->AddComponent<ConfigsHolder>();
  }

  void BuildWindows(engine::Node& canvas, GameModeType menuMode) {
    engine::Node* root = Ui("Interface", &canvas);
    Rect(root).Stretch();
    ui = &root->AddComponent<Interface>();
    engine::Node* menuNode = Ui("MenuWindow", root);
    menu = &menuNode->AddComponent<MenuWindow>();
    // The same mode is later passed to LoadLocation, so the menu and the loaded location agree.
    menu->SetGameMode(menuMode);
    menuNode->SetActive(false);
    engine::Node* gameNode = Ui("GameWindow", root);
    Rect(gameNode).Stretch();
    // The one window left active. The pad and both mode interfaces are its children, so
    // deactivating it hides them as well.
    game = &gameNode->AddComponent<GameWindow>();
    engine::Node* tutorialNode = Ui("TutorialWindow", root);
    tutorial = &tutorialNode->AddComponent<TutorialWindow>();
    tutorialNode->SetActive(false);
    engine::Node* recorderNode = Ui("AudioRecorderWindow", root);
    recorder = &recorderNode->AddComponent<AudioRecorderWindow>();
    recorderNode->SetActive(false);
    engine::Node* unlockNode = Ui("UnlockWindow", root);
    auto& unlock = unlockNode->AddComponent<UnlockWindow>();
    unlockNode->SetActive(false);
    // The third place has no window in this scene, so whatever walks the list meets a null there.
    ui->_windows = {menu, game, nullptr, &unlock, recorder, tutorial};
    stageUi = Ui("StageInterface", gameNode);
    sortingUi = Ui("SortingInterface", gameNode);
    holder->baseGameInactiveObjects = {stageUi};
    holder->baseGameActiveObjects = {sortingUi};
    map->OnLocationLoading().Subscribe(*holder, [this](GameModeType mode) { holder->ShowForLocation(mode); });
    padNode_ = Ui("Pad", gameNode);
  }

  void BuildSwitch(engine::Node& canvas) {
    engine::Node* switchNode = Ui("ModeSwitch", &canvas);
    button = &switchNode->AddComponent<GameModeButton>();
    button->_holder = Ui("Holder", switchNode);
    button->_cuteModePanel = Ui("CutePanel", button->_holder.get());
    button->_scaryModePanel = Ui("ScaryPanel", button->_holder.get());
  }

  void BuildPad(engine::Node& canvas, const std::vector<ItemSpec>& specs, float padHeight) {
    engine::Node& padNode = *padNode_;
    // The anchors span the bottom edge from 0 to 1, so a width of 0 means the full canvas width,
    // and padHeight is the height.
    Rect(&padNode).Place({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, padHeight}, {0.0f, 0.0f});
    padNode.AddComponent<engine::UiImage>().color = glm::vec4(0.2f, 0.2f, 0.3f, 0.8f);
    // A child of the canvas and not of the pad, so an item moved here leaves the grid; it is
    // created after the interface and the switch and so follows them among the siblings.
    engine::Node* topSort = Ui("TopSort", &canvas);
    Rect(topSort).Stretch();
    itemsRoot = Ui("Items", &padNode);
    Rect(itemsRoot).Stretch();
    auto& grid = itemsRoot->AddComponent<engine::GridLayout>();
    // Columns are 100 + 20 = 120 units apart, so with the left padding the items' left edges lie
    // at 20, 140, 260 and so on.
    grid.cellSize = {100.0f, 100.0f};
    grid.spacing = {20.0f, 20.0f};
    grid.padding.left = 20.0f;
    grid.padding.top = 30.0f;
    for (size_t i = 0; i < specs.size(); ++i) items.push_back(BuildItem(*itemsRoot, specs[i], static_cast<int>(i)));
    // Added after the items, so they are already in place under the pad.
    pad = &padNode.AddComponent<SoundPad>();
    pad->_cellLayer = StageTemplates::kCellLayerMask;
    pad->_itemTopSortRoot = topSort;
  }

  SoundPadItem* BuildItem(engine::Node& parent, const ItemSpec& spec, int index) {
    engine::Node* n = Ui(MemberName(spec.type) + (spec.canRecording ? "Slot" : ""), &parent);
    auto& background = n->AddComponent<engine::UiImage>();
    n->AddComponent<engine::CanvasGroup>();
    auto& item = n->AddComponent<SoundPadItem>();
    item._characterType = spec.type;
    item.canRecording = spec.canRecording;
    // Equals the item's place among its siblings at building time, as the items are created in
    // this order.
    item._startSiblingIndex = index;
    item.recordBack = recordBack;
    item.baseBack = baseBack;
    item.dragSprite = dragSprite;
    item._backgroundHolder = {&background};
    item.backPlace = &background;
    engine::Node* icon = Ui("Icon", n);
    Rect(icon).Stretch({10.0f, 10.0f, 10.0f, 10.0f});
    item._iconHolder = {&icon->AddComponent<engine::UiImage>()};
    engine::Node* toggle = Ui("HasRecording", n);
    item._hasRecording = &toggle->AddComponent<engine::Toggle>();
    engine::Node* locked = Ui("Locked", n);
    Rect(locked).Stretch();
    locked->AddComponent<engine::UiImage>();
    // The item is captured by reference, so it must keep its address for as long as clicks can
    // arrive.
    locked->AddComponent<engine::PointerEvents>().onPointerClick.Subscribe(item,
                                                                           [&item](auto&) { item.UnlockClick(); });
    item._lockedPanel = locked;
    engine::Node* drag = Ui("DragPanel", n);
    // This panel is the last child and lies over the rest of the item, so it must not catch the
    // pointer meant for the item below.
    drag->AddComponent<engine::UiImage>().raycastTarget = false;
    item._dragPanel = drag;
    auto& events = n->AddComponent<engine::PointerEvents>();
    // The drag starts on the press itself, with no distance to cover first, so a plain tap also
    // runs StartDrag and then StopDrag.
    events.onPointerDown.Subscribe(item, [&item](auto&) { item.StartDrag(); });
    events.onPointerUp.Subscribe(item, [&item](auto&) { item.StopDrag(); });
    return &item;
  }
};

}  // namespace stagetest

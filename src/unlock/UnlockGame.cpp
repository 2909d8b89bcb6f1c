/*
 * Runs one puzzle session from opening to closing. Show puts a fresh cube under the root, ties its
 * cleared event to ShowComplete and swaps the game window and stage camera for the puzzle's scene.
 * While _activated is set, Update turns the cube on a drag, sends short presses to the blocks and
 * lights a hint after a quiet spell. The unlock happens when the cube is cleared, not on closing,
 * so Hide also serves for leaving an unsolved cube.
 */
#include "unlock/UnlockGame.h"

#include <algorithm>

#include "analytics/GameAnalytics.h"
#include "app/Format.h"
#include "app/GameWindow.h"
#include "app/Interface.h"
#include "app/PlayMode.h"
#include "app/Progress.h"
#include "app/Saves.h"
#include "app/UiSounds.h"
#include "pad/SoundPadItem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/Templates.h"
#include "stage/CameraManager.h"
#include "unlock/CubeScenery.h"
#include "unlock/CubeTemplates.h"
#include "unlock/PuzzleCube.h"
#include "unlock/PuzzleCubeBlock.h"
#include "unlock/UnlockWindow.h"

namespace {

constexpr float kTapRayLength = 100.0f;
constexpr float kCompleteSeconds = 1.0f;

double RealTime() { return engine::Runtime::Get().time().realtimeSinceStartup(); }

glm::vec3 Pointer() {
  const glm::vec2 p = engine::Runtime::Get().input().pointerPosition();
  return {p.x, p.y, 0.0f};
}

// Null when no Interface exists, so callers test the result before using it.
GameWindow* Game() {
  Interface* ui = Interface::Instance();
  return ui ? ui->Windows().Game.get() : nullptr;
}

}  // namespace

void UnlockGame::Awake() {
  Singleton<UnlockGame>::Awake();
  // RotateCamera and ShowComplete leave the root turned, so its resting pose is kept here for each
  // later Show to restore.
  if (engine::Node* root = _cubeRoot.get()) {
    _startCubePosition = root->worldPosition();
    _startCubeRotation = root->worldRotation();
  }
}

void UnlockGame::Show(SoundPadItem* soundPadItem) {
  _targetPadItem.Reset(soundPadItem);
  if (GameWindow* game = Game()) game->Hide();
  if (UnlockWindow* window = _window.get()) {
    window->Show();
    // The name players read (as the map gives it), and the icon of its pad item.
    if (const Configuration::CharacterDataPreset* info = soundPadItem ? soundPadItem->Info() : nullptr)
      window->ShowCharacter(Configuration::PlayerName(info->Mode, info->Type), info->Icon());
  }
  if (engine::Node* root = _cubeRoot.get()) {
    // A solved session leaves the root at scale 2, so scale and pose are reset before the next
    // cube goes under it.
    root->SetLocalScale(glm::vec3(1.0f));
    root->SetWorldPosition(_startCubePosition);
    root->SetWorldRotation(_startCubeRotation);
    engine::Node* cube = engine::Templates::Get().Instantiate(
        Format("Prefabs/PuzzleCube/PuzzleCube_{0}", Progress::Get().PuzzleCube()), root);
    _currentCube.Reset(cube ? cube->GetComponent<PuzzleCube>() : nullptr);
    if (PuzzleCube* made = _currentCube.get()) made->OnCleared().Subscribe(*this, [this] { ShowComplete(); });
    if (cube) {
      cube->SetLocalPosition(glm::vec3(0.0f));
      cube->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  if (PuzzleCube* cube = _currentCube.get(); cube && soundPadItem && soundPadItem->Info())
    cube->SpawnCharacter(soundPadItem->Info()->Mode, soundPadItem->CharacterType());
  if (CameraManager* cameras = CameraManager::Instance()) cameras->DisableCamera();
  if (engine::Node* scene = _scene.get()) scene->SetActive(true);
  // The blocks wake with the scene; then they take the colours of the character's side.
  if (PuzzleCube* cube = _currentCube.get(); cube && soundPadItem && soundPadItem->Info())
    CubeTemplates::Tint(*cube, soundPadItem->Info()->Mode);
  if (CubeScenery* scenery = _scenery.get(); scenery && soundPadItem && soundPadItem->Info())
    scenery->SetSide(soundPadItem->Info()->Mode);
  // Clearing the drag means a pointer still held from opening the window turns nothing until a
  // fresh press. The hint delay starts now, as if the player had just tapped.
  _activated = true;
  _isDragging = false;
  _lastTapTime = RealTime();
}

void UnlockGame::Update() {
  if (!_activated) return;
  RotateCamera();
  const engine::Input& input = engine::Runtime::Get().input();
  if (input.pointerDown()) _lastClickTime = RealTime();
  // A press at 10.0 s released at 10.2 s is a tap, one released at 10.4 s is not.
  if (input.pointerUp() && RealTime() - _lastClickTime < kTapSeconds) CheckInteraction();
  UpdateHint();
}

void UnlockGame::RotateCamera() {
  engine::Runtime& rt = engine::Runtime::Get();
  const engine::Input& input = rt.input();
  engine::Node* root = _cubeRoot.get();
  if (input.pointerDown()) {
    _lastMousePosition = Pointer();
    _isDragging = true;
  } else if (input.pointerHeld() && _isDragging) {
    const glm::vec3 pointer = Pointer();
    // The factor is in degrees per unit of pointer travel. With a screen 1920 wide, speed 0.13, a
    // frame of 1/60 s and sensitivity 1 it is 192 * 0.13 / 60 = 0.416, so a travel of 10 turns the
    // cube by 4.16 degrees.
    const float k = 0.1f * static_cast<float>(rt.screen().width());
    const float factor = k * _rotationSpeed * rt.time().deltaTime() * Saves::RotationSensitive();
    if (root) {
      // Both turns about world axes, the horizontal drag about up, the vertical about right.
      const glm::quat yaw =
          glm::angleAxis(glm::radians(-(pointer.x - _lastMousePosition.x) * factor), glm::vec3(0, 1, 0));
      root->SetWorldRotation(yaw * root->worldRotation());
      const glm::quat pitch =
          glm::angleAxis(glm::radians((pointer.y - _lastMousePosition.y) * factor), glm::vec3(1, 0, 0));
      // Reads the rotation again because the yaw has just changed it; the earlier value would lose
      // the horizontal turn.
      root->SetWorldRotation(pitch * root->worldRotation());
    }
    // Moves the reference on, so the next frame counts only its own travel.
    _lastMousePosition = pointer;
  } else if (input.pointerUp()) {
    _isDragging = false;
  }
}

void UnlockGame::CheckInteraction() {
  // A tap that hits nothing still restarts the hint delay and takes the glow away, as both happen
  // before the ray is cast.
  _lastTapTime = RealTime();
  if (PuzzleCube* cube = _currentCube.get()) {
    for (const auto& block : cube->Blocks())
      if (block) block->SetHinted(false);
  }
  engine::Camera* camera = _camera.get();
  if (!camera) return;
  const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Runtime::Get().input().pointerPosition()),
                                            kTapRayLength, _blocksLayer);
  if (!hit || !hit->collider) return;
  if (auto* block = hit->collider->node().GetComponent<PuzzleCubeBlock>()) block->Move();
}

void UnlockGame::UpdateHint() {
  PuzzleCube* cube = _currentCube.get();
  if (!cube || cube->Blocks().empty() || RealTime() - _lastTapTime < kHintSeconds) return;
  const auto& blocks = cube->Blocks();
  // One glow at a time: while a block is hinted, no further free block is looked for.
  if (std::any_of(blocks.begin(), blocks.end(), [](const auto& b) { return b && b->Hinted(); })) return;
  if (PuzzleCubeBlock* free = cube->FreeBlock()) free->SetHinted(true);
}

void UnlockGame::ShowComplete() {
  Unlock();
  UiSounds::Play("CubeSolved");
  if (engine::Node* root = _cubeRoot.get()) {
    engine::tweens::LocalRotate(*root, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), kCompleteSeconds);
    engine::tweens::Scale(*root, glm::vec3(2.0f), kCompleteSeconds);
  }
  if (UnlockWindow* window = _window.get()) window->ShowComplete();
}

void UnlockGame::Unlock() {
  SoundPadItem* item = _targetPadItem.get();
  // Without an item there is nothing to unlock, and the cube progress stays where it is as well.
  if (!item) return;
  item->SetUnlocked(true);
  GameAnalytics::OnCharacterUnlocked(PlayMode::Get().MenuMode(),
                                     item->Info() ? item->Info()->Type : item->CharacterType());
  Progress::Get().AdvancePuzzleCube();
}

void UnlockGame::Hide() {
  // The cube is reached through the reference, so this has to come before Reset clears it.
  if (PuzzleCube* cube = _currentCube.get()) engine::Destroy(&cube->node());
  _currentCube.Reset();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->EnableCamera();
  if (GameWindow* game = Game()) game->Show();
  if (UnlockWindow* window = _window.get()) window->Hide();
  if (engine::Node* scene = _scene.get()) scene->SetActive(false);
  _activated = false;
}

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "app/Progress.h"
#include "app/Singleton.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}
class PuzzleCube;
class SoundPadItem;
class UnlockWindow;
class CubeScenery;

// The puzzle-cube mini-game for one locked pad item: its own 3D scene replaces the stage view,
// the drag turns the cube, a tap slides a block out, and the last block gone unlocks the
// character for good.
class UnlockGame : public Singleton<UnlockGame> {
 public:
  static constexpr double kTapSeconds = 0.3;   // a press released sooner is a tap
  static constexpr double kHintSeconds = 8.0;  // without a tap this long, a free block glows
  static constexpr int kCubeCount = Progress::kCubeCount;

  // --- designer-set ---
  engine::Ref<UnlockWindow> _window;  // the mini-game's window
  engine::Ref<engine::Node> _scene;
  engine::Ref<engine::Node> _cubeRoot;
  unsigned _blocksLayer = 1u << 7;
  engine::Ref<engine::Camera> _camera;
  float _rotationSpeed = 0.13f;
  engine::Ref<CubeScenery> _scenery;  // dressed for the side of the character inside

  bool Activated() const { return _activated; }
  PuzzleCube* CurrentCube() const { return _currentCube.get(); }

  void Show(SoundPadItem* soundPadItem);
  void ShowComplete();
  void Unlock();
  void Hide();
  void FinishClick() { Hide(); }

  void Awake() override;
  void Update() override;

 private:
  void RotateCamera();
  void CheckInteraction();
  void UpdateHint();

  bool _activated = false;
  engine::Ref<PuzzleCube> _currentCube;
  glm::vec3 _lastMousePosition{0.0f};
  bool _isDragging = false;
  double _lastClickTime = 0.0;
  double _lastTapTime = 0.0;
  engine::Ref<SoundPadItem> _targetPadItem;
  glm::vec3 _startCubePosition{0.0f};
  glm::quat _startCubeRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

#pragma once

#include "app/Singleton.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
}

// Holds the stage camera so that the unlock flow can switch it off while the cube shows.
class CameraManager : public Singleton<CameraManager> {
 public:
  engine::Ref<engine::Camera> _mainCamera;  // designer-set

  void EnableCamera();
  void DisableCamera();
};

/*
 * Switches the stage camera on and off; without a linked camera both calls do nothing.
 */
#include "stage/CameraManager.h"

#include "platform/render/Camera.h"

void CameraManager::EnableCamera() {
  if (engine::Camera* camera = _mainCamera.get()) camera->SetEnabled(true);
}

void CameraManager::DisableCamera() {
  if (engine::Camera* camera = _mainCamera.get()) camera->SetEnabled(false);
}

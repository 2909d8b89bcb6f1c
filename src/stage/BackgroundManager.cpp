/*
 * Keeps one background at a time: the old instance is destroyed before the template for the new
 * side is instantiated under the root.
 */
#include "stage/BackgroundManager.h"

#include "app/Format.h"
#include "platform/core/Log.h"
#include "platform/resources/Templates.h"

void BackgroundManager::SetBackground(MenuWindow::GameModeType background) {
  ClearBackground();
  // Sorting shares the cute background, so it asks for the template Background_Cute.
  if (background == GameModeType::Sorting) background = GameModeType::Cute;
  engine::DebugLog(Format("{0}", background));
  engine::Node* instance = engine::Templates::Get().Instantiate(
      Format("Prefabs/Backgrounds/Background_{0}", background), _backgroundRoot.get());
  _currentBackground.Reset(instance);
  if (instance) {
    // Clears any offset or turn, so the background sits exactly on its root.
    instance->SetLocalPosition(glm::vec3(0.0f));
    instance->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void BackgroundManager::ClearBackground() {
  if (engine::Node* current = _currentBackground.get()) engine::Destroy(current);
}

#include "unlock/UnlockWindow.h"

#include "platform/render/ParticleSystem.h"

void UnlockWindow::Show() {
  if (engine::Node* panel = _completePanel.get()) panel->SetActive(false);
  if (engine::Node* panel = _tutorialPanel.get()) panel->SetActive(true);
  PlayEffects(false);
  WindowCore::Show();
}

void UnlockWindow::ShowComplete() {
  if (engine::Node* panel = _completePanel.get()) panel->SetActive(true);
  if (engine::Node* panel = _tutorialPanel.get()) panel->SetActive(false);
  PlayEffects(true);
}

void UnlockWindow::BackClick() {
  _onBack.Invoke();
  if (engine::Node* panel = _completePanel.get()) panel->SetActive(false);
  PlayEffects(false);
}

void UnlockWindow::PlayEffects(bool play) {
  for (const auto& effect : _completeEffect) {
    if (!effect) continue;
    if (play) {
      effect->Play();
    } else {
      effect->Stop();
    }
  }
}

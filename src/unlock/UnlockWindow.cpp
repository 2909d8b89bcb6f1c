/*
 * Switches the window between its two states, the play hint while the cube is unsolved and the
 * completion panel with its effects afterwards. Leaving goes through BackClick, which tells the
 * subscribers of _onBack and then puts the completion state away.
 */
#include "unlock/UnlockWindow.h"

#include "app/Format.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

void UnlockWindow::Show() {
  if (engine::Node* panel = _completePanel.get()) panel->SetActive(false);
  // ShowComplete hides this panel and BackClick does not bring it back, so each opening has to.
  if (engine::Node* panel = _tutorialPanel.get()) panel->SetActive(true);
  PlayEffects(false);
  WindowCore::Show();
}

void UnlockWindow::ShowComplete() {
  if (engine::Node* panel = _completePanel.get()) panel->SetActive(true);
  if (engine::Node* panel = _tutorialPanel.get()) panel->SetActive(false);
  PlayEffects(true);
}

void UnlockWindow::ShowCharacter(const std::string& name, const std::shared_ptr<engine::Sprite>& icon) {
  if (engine::Label* label = _characterName.get()) label->SetText(Format("Inside: {0}", name));
  if (engine::Label* label = _completeName.get()) label->SetText(Format("{0} joins the band", name));
  if (engine::UiImage* image = _characterIcon.get()) {
    image->sprite = icon;
    // Without an icon the image is hidden rather than left on as an empty picture.
    image->node().SetActive(icon != nullptr);
  }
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

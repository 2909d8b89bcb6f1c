#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/WindowCore.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class Label;
class ParticleSystem;
class UiImage;
struct Sprite;
}  // namespace engine

// The window of the puzzle-cube mini-game: the play hint while it runs, the completion panel and
// its effects once the cube is solved, and the back and finish controls.
class UnlockWindow : public WindowCore {
 public:
  // --- designer-set ---
  engine::Ref<engine::Node> _completePanel;
  std::vector<engine::Ref<engine::ParticleSystem>> _completeEffect;
  engine::Ref<engine::Node> _tutorialPanel;
  // Who is inside the cube, shown with the play hint.
  engine::Ref<engine::Label> _characterName;
  engine::Ref<engine::UiImage> _characterIcon;
  // Who was won, under the "Unlocked!" title.
  engine::Ref<engine::Label> _completeName;

  void Show() override;
  void ShowComplete();
  // Names the character inside the cube (and on the completion banner) and shows its icon.
  void ShowCharacter(const std::string& name, const std::shared_ptr<engine::Sprite>& icon);
  void BackClick();
  void FinishClick() { BackClick(); }
  // The back and finish controls, for the unlock game, which closes the mini-game.
  engine::Event<>& OnBack() { return _onBack; }

 private:
  void PlayEffects(bool play);

  engine::Event<> _onBack;
};

#pragma once

#include <vector>

#include "app/WindowCore.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace engine {
class ParticleSystem;
}

// The window of the puzzle-cube mini-game: the play hint while it runs, the completion panel and
// its effects once the cube is solved, and the back and finish controls.
class UnlockWindow : public WindowCore {
 public:
  // --- designer-set ---
  engine::Ref<engine::Node> _completePanel;
  std::vector<engine::Ref<engine::ParticleSystem>> _completeEffect;
  engine::Ref<engine::Node> _tutorialPanel;

  void Show() override;
  void ShowComplete();
  void BackClick();
  void FinishClick() { BackClick(); }
  // The back and finish controls, for the unlock game, which closes the mini-game.
  engine::Event<>& OnBack() { return _onBack; }

 private:
  void PlayEffects(bool play);

  engine::Event<> _onBack;
};

#pragma once

#include "app/PlayMode.h"
#include "app/Singleton.h"
#include "content/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"

// The stage's cute/scary switch. On a stage a flip reloads the other side's stage and carries
// the placed characters over cell by cell; in the sorting puzzle it only announces the change.
class GameModeButton : public Singleton<GameModeButton> {
 public:
  engine::Ref<engine::Node> _holder;
  engine::Ref<engine::Node> _cuteModePanel;
  engine::Ref<engine::Node> _scaryModePanel;

  // The side is kept by the run's play-mode model; the switch flips it and raises the event.
  bool IsCuteMode() const { return PlayMode::Get().IsCuteSide(); }
  GameModeType GameMode() const { return PlayMode::Get().Side(); }
  engine::Event<GameModeType>& OnModeChange() { return PlayMode::Get().OnSideChange(); }

  void Click();
  void Redraw();
  void OnEnable() override;
};

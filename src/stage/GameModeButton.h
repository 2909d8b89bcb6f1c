#pragma once

#include "app/GameModeType.h"
#include "app/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"

// The stage's cute/scary switch. On a stage a flip reloads the other side's stage and carries
// the placed characters over cell by cell; in the sorting puzzle it only announces the change.
class GameModeButton : public Singleton<GameModeButton> {
 public:
  engine::Ref<engine::Node> _holder;
  engine::Ref<engine::Node> _cuteModePanel;
  engine::Ref<engine::Node> _scaryModePanel;

  bool IsCuteMode() const { return _isCuteMode; }
  GameModeType GameMode() const { return _isCuteMode ? GameModeType::Cute : GameModeType::Scary; }
  engine::Event<GameModeType>& OnModeChange() { return _onModeChange; }

  void Click();
  void Redraw();
  void OnEnable() override;

 private:
  bool _isCuteMode = true;
  engine::Event<GameModeType> _onModeChange;
};

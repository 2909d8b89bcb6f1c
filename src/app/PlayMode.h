#pragma once

#include <optional>

#include "content/GameModeType.h"
#include "platform/core/Event.h"
#include "platform/core/Service.h"

// What the player is playing, held once per run: the menu mode of the entry chosen last, the
// side of the stage's cute/scary switch with its change event, and the mode of the location
// that is loaded. The menu window, the switch and the map write it; everything else reads it
// here instead of reaching for those components.
class PlayMode : public engine::Service {
 public:
  // The model of the current run (made on first use).
  static PlayMode& Get();

  GameModeType MenuMode() const { return _menuMode; }
  void SetMenuMode(GameModeType mode) { _menuMode = mode; }

  bool IsCuteSide() const { return _cuteSide; }
  GameModeType Side() const { return _cuteSide ? GameModeType::Cute : GameModeType::Scary; }
  // Sets the side without telling anyone; the switch raises OnSideChange after a flip.
  void SetCuteSide(bool cute) { _cuteSide = cute; }
  engine::Event<GameModeType>& OnSideChange() { return _onSideChange; }

  // The catalogue side a mode reads its rows from: Music follows the switch, Sorting and
  // Creative use the cute rows.
  GameModeType CatalogueSide(GameModeType mode) const;

  // The mode of the loaded location, none while no location is loaded.
  std::optional<GameModeType> LocationMode() const { return _locationMode; }
  void SetLocationMode(std::optional<GameModeType> mode) { _locationMode = mode; }

 private:
  GameModeType _menuMode = GameModeType::Cute;
  bool _cuteSide = true;
  std::optional<GameModeType> _locationMode;
  engine::Event<GameModeType> _onSideChange;
};

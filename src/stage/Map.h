#pragma once

#include "app/MenuWindow.h"
#include "app/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

class GameplayLocation;

// Loads the location template of a mode under the location root, switches the scene objects of
// the stage and of the sorting puzzle (through OnLocationLoading, which the sorting puzzle's
// holder of those lists hears), and shows the matching background.
class Map : public Singleton<Map> {
 public:
  engine::Ref<engine::Node> _locationRoot;  // designer-set

  // The location loaded last (none once it has been destroyed).
  GameplayLocation* CurrentLocation() const { return _currentLocation.get(); }

  void LoadLocation(MenuWindow::GameModeType gameMode);
  void UnloadLocation();

  // Raised by LoadLocation with the location's mode (Cute, Scary or Sorting), after the old
  // location is unloaded and before the new one is made.
  engine::Event<GameModeType>& OnLocationLoading() { return _onLocationLoading; }

 private:
  engine::Ref<GameplayLocation> _currentLocation;
  engine::Event<GameModeType> _onLocationLoading;
};

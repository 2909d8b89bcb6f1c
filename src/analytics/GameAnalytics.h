#pragma once

#include <string>

#include "content/CharacterType.h"
#include "content/GameModeType.h"

// The game's analytics events. Each is a name and a JSON object with one member that carries
// the event's detail; every sent event is also written to the debug log.
class GameAnalytics {
 public:
  static void OnStartGame(GameModeType mode);
  static void OnUseCharacter(GameModeType mode, CharacterType type);
  static void OnCharacterUnlocked(GameModeType mode, CharacterType type);
  static void OnLevelComplete(int completedLevel);
  static void OnRecordClicked(CharacterType type);

  static void Log(const std::string& key, const std::string& value = "Empty");

 private:
  static void Send(const std::string& eventName, const std::string& key, const std::string& value);
};

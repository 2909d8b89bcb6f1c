#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/CharacterType.h"
#include "content/GameModeType.h"

// The game's analytics events. The first five keep the game's original payload: a name and a
// JSON object with one member that carries the event's detail (`parameters`); beside it each
// event carries `props`, the same detail under fixed keys that a column store can hold. The
// others carry props only. Every sent event is also written to the debug log.
class GameAnalytics {
 public:
  static void OnStartGame(GameModeType mode);
  static void OnUseCharacter(GameModeType mode, CharacterType type);
  static void OnCharacterUnlocked(GameModeType mode, CharacterType type);
  static void OnLevelComplete(int completedLevel);
  static void OnRecordClicked(CharacterType type);

  // How a sorting level ended.
  struct LevelResult {
    int level = 1;  // the level number as players see it, from 1
    int moves = 0;
    int fewest = 0;  // the fewest moves that win it
    int undos = 0;
    double seconds = 0.0;
    bool won = false;  // false: the player left it
  };

  static void OnSessionStart();
  static void OnSessionEnd(double seconds);
  static void OnSideFlipped(GameModeType mode, GameModeType side);
  static void OnSongSaved(GameModeType mode, int characters, double seconds);
  static void OnLevelResult(const LevelResult& result);

  static void Log(const std::string& key, const std::string& value = "Empty");

 private:
  static void Send(const std::string& eventName, const std::string& key, const std::string& value,
                   const nlohmann::json& props);
  static void SendProps(const std::string& eventName, const nlohmann::json& props);
};

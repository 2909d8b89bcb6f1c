/*
 * Turns happenings in the game into named events whose detail is the member name of the JSON
 * object, with the game mode or a fixed placeholder as its value. Each On method formats its
 * arguments and passes them to Send, which reports the event to the analytics service and then
 * logs it.
 */
#include "analytics/GameAnalytics.h"

#include <map>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsService.h"
#include "app/Format.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kNone = "None";
}

void GameAnalytics::OnStartGame(GameModeType mode) { Send("start_game", Format("{0}", mode), kNone); }

void GameAnalytics::OnUseCharacter(GameModeType mode, CharacterType type) {
  Send("use_character", Format("{0}", type), Format("{0}", mode));
}

void GameAnalytics::OnCharacterUnlocked(GameModeType mode, CharacterType type) {
  Send("character_unlocked", Format("{0}", type), Format("{0}", mode));
}

void GameAnalytics::OnLevelComplete(int completedLevel) {
  // A level that formats as 3 gives the parameters {"3":"None"}.
  Send("sorting_complete", Format("{0}", completedLevel), kNone);
}

void GameAnalytics::OnRecordClicked(CharacterType type) { Send("record_clicked", Format("{0}", type), kNone); }

void GameAnalytics::Log(const std::string& key, const std::string& value) {
  engine::DebugLog("<color=green>[Analytics] >> " + key + " : " + value + "</color>");
}

void GameAnalytics::Send(const std::string& eventName, const std::string& key, const std::string& value) {
  const std::map<std::string, std::string> parameters{{key, value}};
  const std::string json = nlohmann::json(parameters).dump();
  AnalyticsService::Get().ReportEvent(eventName, json);
  Log(eventName, json);
}

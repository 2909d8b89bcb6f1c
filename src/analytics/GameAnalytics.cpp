/*
 * Turns game events into the name, parameters and props that AnalyticsService takes. The handlers
 * build their props and pass them to Send, which also makes the one-member parameters object, or
 * to SendProps, which leaves the parameters empty. Both report to the service and then write the
 * event to the debug log.
 */
#include "analytics/GameAnalytics.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsService.h"
#include "app/Format.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kNone = "None";

// Seconds to the tenth, so the lines stay short.
double Tenths(double seconds) { return std::round(seconds * 10.0) / 10.0; }
}  // namespace

void GameAnalytics::OnStartGame(GameModeType mode) {
  Send("start_game", Format("{0}", mode), kNone, {{"mode", Format("{0}", mode)}});
}

// The character becomes the member name in the parameters and the mode its value, while the props
// name both under fixed keys.
void GameAnalytics::OnUseCharacter(GameModeType mode, CharacterType type) {
  Send("use_character", Format("{0}", type), Format("{0}", mode),
       {{"character", Format("{0}", type)}, {"mode", Format("{0}", mode)}});
}

void GameAnalytics::OnCharacterUnlocked(GameModeType mode, CharacterType type) {
  Send("character_unlocked", Format("{0}", type), Format("{0}", mode),
       {{"character", Format("{0}", type)}, {"mode", Format("{0}", mode)}});
}

// The two payloads count differently: completedLevel 4 gives the parameters {"4":"None"} but the
// prop level 5, in line with the player-facing number in LevelResult.
void GameAnalytics::OnLevelComplete(int completedLevel) {
  Send("sorting_complete", Format("{0}", completedLevel), kNone, {{"level", completedLevel + 1}});
}

void GameAnalytics::OnRecordClicked(CharacterType type) {
  Send("record_clicked", Format("{0}", type), kNone, {{"character", Format("{0}", type)}});
}

void GameAnalytics::OnSessionStart() { SendProps("session_start", nlohmann::json::object()); }

void GameAnalytics::OnSessionEnd(double seconds) { SendProps("session_end", {{"seconds", Tenths(seconds)}}); }

void GameAnalytics::OnSideFlipped(GameModeType mode, GameModeType side) {
  SendProps("side_flipped", {{"mode", Format("{0}", mode)}, {"side", Format("{0}", side)}});
}

void GameAnalytics::OnSongSaved(GameModeType mode, int characters, double seconds) {
  SendProps("song_saved", {{"mode", Format("{0}", mode)}, {"characters", characters}, {"seconds", Tenths(seconds)}});
}

// The level goes out as given, with no 1 added, because LevelResult already counts from 1.
void GameAnalytics::OnLevelResult(const LevelResult& result) {
  SendProps("level_result", {{"level", result.level},
                             {"moves", result.moves},
                             {"fewest", result.fewest},
                             {"undos", result.undos},
                             {"seconds", Tenths(result.seconds)},
                             {"result", result.won ? "won" : "left"}});
}

void GameAnalytics::Log(const std::string& key, const std::string& value) {
  engine::DebugLog("<color=green>[Analytics] >> " + key + " : " + value + "</color>");
}

void GameAnalytics::Send(const std::string& eventName, const std::string& key, const std::string& value,
                         const nlohmann::json& props) {
  // The detail itself is the member name, so it differs from event to event. Going through a map
  // makes the result a JSON object with string values.
  const std::map<std::string, std::string> parameters{{key, value}};
  const std::string json = nlohmann::json(parameters).dump();
  AnalyticsService::Get().ReportEvent(eventName, json, props.dump());
  Log(eventName, json);
}

void GameAnalytics::SendProps(const std::string& eventName, const nlohmann::json& props) {
  const std::string json = props.dump();
  // The parameters are an empty object, not an empty string, so they are still valid JSON.
  AnalyticsService::Get().ReportEvent(eventName, "{}", json);
  Log(eventName, json);
}

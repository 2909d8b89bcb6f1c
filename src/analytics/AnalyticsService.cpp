#include "analytics/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Files.h"

namespace {

// UTC time with milliseconds, ISO 8601 ("2026-12-22T19:40:00.123Z").
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char text[48];
  std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(millis));
  return text;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

AnalyticsService& AnalyticsService::Of(engine::Runtime& runtime) {
  if (auto* service = runtime.GetService<AnalyticsService>()) return *service;
  return runtime.AddService(std::make_unique<AnalyticsService>());
}

AnalyticsService& AnalyticsService::Get() { return Of(engine::Runtime::Get()); }

bool AnalyticsService::IsWellFormedKey(const std::string& key) {
  if (key.size() != 36) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? key[i] != '-' : !IsHex(key[i])) return false;
  }
  return true;
}

std::filesystem::path AnalyticsService::queuePath() const {
  return engine::Files::PersistentDataPath() / kQueueFileName;
}

void AnalyticsService::Activate(const Configuration& configuration) {
  if (_activated) return;
  _activated = true;
  _firstActivationAsUpdate = configuration.HandleFirstActivationAsUpdate;
  // The key itself is a secret of the build: it is checked, never written anywhere.
  if (!IsWellFormedKey(configuration.ApiKey))
    engine::DebugLog("Analytics: no valid API key in this build; events stay in the local queue");
  for (const auto& line : _pending) Append(line);
  _pending.clear();
}

void AnalyticsService::ReportEvent(const std::string& eventName, const std::string& jsonParameters) {
  nlohmann::json entry;
  entry["event"] = eventName;
  entry["parameters"] = nlohmann::json::parse(jsonParameters, nullptr, false);
  if (entry["parameters"].is_discarded()) entry["parameters"] = jsonParameters;
  entry["time"] = Timestamp();
  const std::string line = entry.dump();
  if (_activated) {
    Append(line);
  } else {
    _pending.push_back(line);
  }
}

void AnalyticsService::Append(const std::string& line) {
  if (!engine::Files::AppendLine(queuePath(), line))
    engine::DebugLog("Analytics: cannot append to " + queuePath().string());
}

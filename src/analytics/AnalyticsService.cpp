/*
 * Records analytics events in a durable queue and hands them to an uploader when a well-formed key
 * and an accepted collector URL are configured. Before activation, ReportEvent keeps finished
 * lines in memory; Activate loads the queue, may start the uploader, then appends those lines.
 * EndFrame and OnQuit drive the sending, and Shutdown ends it.
 */
#include "analytics/AnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsQueue.h"
#include "analytics/AnalyticsUploader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpClient.h"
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
  // Padding to three digits keeps the fraction right: 7 ms is written .007, not .7.
  std::snprintf(text, sizeof text, "%s.%03dZ", date, static_cast<int>(millis));
  return text;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

// Defined here, where the queue and uploader types are complete, as the unique_ptr members need
// for destroying them.
AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

AnalyticsService& AnalyticsService::Of(engine::Runtime& runtime) {
  if (auto* service = runtime.GetService<AnalyticsService>()) return *service;
  return runtime.AddService(std::make_unique<AnalyticsService>());
}

AnalyticsService& AnalyticsService::Get() { return Of(engine::Runtime::Get()); }

bool AnalyticsService::IsWellFormedKey(const std::string& key) {
  if (key.size() != 36) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    // Groups of 8-4-4-4-12 put the first hyphen at index 8 and the next at 8 + 1 + 4 = 13; 32
    // digits and 4 hyphens make 36.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? key[i] != '-' : !IsHex(key[i])) return false;
  }
  return true;
}

std::filesystem::path AnalyticsService::queuePath() const {
  return engine::Files::PersistentDataPath() / kQueueFileName;
}

void AnalyticsService::Activate(const Configuration& configuration) {
  // A second activation would replace the queue that a running uploader holds by reference.
  if (_activated) return;
  _activated = true;
  _firstActivationAsUpdate = configuration.HandleFirstActivationAsUpdate;
  _queue = std::make_unique<AnalyticsQueue>(queuePath());
  // Loading comes before the pending lines are appended, so events left by an earlier run stay
  // ahead of them and are sent first.
  _queue->Load();
  StartUploader(configuration);
  for (const auto& line : _pending) Append(line);
  _pending.clear();
}

void AnalyticsService::StartUploader(const Configuration& configuration) {
  // The key itself is a secret of the build: it is checked and sent in a request header, never
  // written anywhere.
  if (!IsWellFormedKey(configuration.ApiKey)) {
    engine::DebugLog("Analytics: no valid API key in this build; events stay in the local queue");
    return;
  }
  if (configuration.CollectorUrl.empty()) return;
  if (const std::string refused = engine::HttpClient::CheckSecureUrl(configuration.CollectorUrl); !refused.empty()) {
    engine::DebugLog("Analytics: collector URL refused (" + refused + "); events stay in the local queue");
    return;
  }
  AnalyticsUploader::Settings settings;
  settings.url = configuration.CollectorUrl;
  settings.apiKey = configuration.ApiKey;
  _uploader = std::make_unique<AnalyticsUploader>(*_queue, settings);
  engine::DebugLog("Analytics: sending events to " + engine::HttpClient::Origin(configuration.CollectorUrl));
}

void AnalyticsService::ReportEvent(const std::string& eventName, const std::string& jsonParameters) {
  nlohmann::json entry;
  entry["event"] = eventName;
  // Parsing without exceptions marks bad JSON as discarded; the raw text is then stored as a
  // string, so the event is kept.
  entry["parameters"] = nlohmann::json::parse(jsonParameters, nullptr, false);
  if (entry["parameters"].is_discarded()) entry["parameters"] = jsonParameters;
  // Stamped here, so an event that waits for activation keeps the time it was reported.
  entry["time"] = Timestamp();
  const std::string line = entry.dump();
  if (_activated) {
    Append(line);
  } else {
    _pending.push_back(line);
  }
}

void AnalyticsService::Append(const std::string& line) {
  if (!_queue->Append(line)) {
    engine::DebugLog("Analytics: cannot append to " + queuePath().string() + "; the event is lost");
    return;
  }
  if (_uploader) _uploader->OnAppended();
}

void AnalyticsService::EndFrame() {
  if (_uploader) _uploader->Update();
}

void AnalyticsService::OnQuit() {
  if (_uploader) _uploader->Finish();
}

// The uploader goes while the queue it refers to still exists; later events are still queued, but
// not sent.
void AnalyticsService::Shutdown() { _uploader.reset(); }

/*
 * Turns game events into JSON lines with identity and session data and queues them for upload.
 * Events reported before Activate wait in a pending list; activation starts the queue if the
 * collector is usable and the player shares, then passes the list through Queue, which discards
 * events while no queue exists. StartQueue builds the identity, queue and uploader together, and
 * the uploader works on that queue, so it is always taken down first. EndFrame keeps the upload
 * moving, and OnQuit must run before Shutdown, which destroys both.
 */
#include "analytics/AnalyticsService.h"

#include <loopstage/BuildConfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "analytics/AnalyticsQueue.h"
#include "analytics/GameAnalytics.h"
#include "analytics/InstallIdentity.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/net/HttpUrl.h"
#include "platform/storage/Files.h"

namespace {

// UTC time with milliseconds, ISO 8601 ("2026-12-22T19:40:00.123Z").
std::string Timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Taken from the same clock reading as the date, so the milliseconds belong to the second
  // printed before them.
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

// The player's language and region as the environment gives it ("de_AT" of "de_AT.UTF-8@euro"),
// "C" when none is set.
std::string Locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next one is tried.
    if (!value || !*value) continue;
    std::string locale(value);
    // Without a "." or "@" the search gives npos and the whole value is kept; a value such as
    // ".UTF-8" leaves nothing and becomes "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    return locale.empty() ? "C" : locale;
  }
  return "C";
}

constexpr const char* Platform() {
#ifdef __EMSCRIPTEN__
  return "web";
#else
  return "linux";
#endif
}

// The text is parsed without exceptions; the fallback stands in for text that is not valid JSON.
nlohmann::json ParsedOr(const std::string& text, nlohmann::json fallback) {
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  return parsed.is_discarded() ? fallback : parsed;
}

}  // namespace

AnalyticsService::AnalyticsService() = default;
AnalyticsService::~AnalyticsService() = default;

// The service is created on first request, so events can be reported, and held as pending, before
// anything has activated it.
AnalyticsService& AnalyticsService::Of(engine::Runtime& runtime) {
  if (auto* service = runtime.GetService<AnalyticsService>()) return *service;
  return runtime.AddService(std::make_unique<AnalyticsService>());
}

AnalyticsService& AnalyticsService::Get() { return Of(engine::Runtime::Get()); }

// Checks the shape only: 36 characters, hex digits in groups of 8-4-4-4-12 with hyphens at indexes
// 8, 13, 18 and 23.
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

// Measured on the steady clock, so a change of the system time during play does not alter the
// session's length.
double AnalyticsService::SessionSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
}

void AnalyticsService::Activate(const Configuration& configuration) {
  if (_activated) return;
  _activated = true;
  _start = std::chrono::steady_clock::now();
  _sessionId = InstallIdentity::RandomUuid();
  _firstActivationAsUpdate = configuration.HandleFirstActivationAsUpdate;
  _configuration = configuration;
  // Kept apart from the sharing choice, so that SetSharing can start the queue later without
  // checking the collector again.
  _collector = CollectorUsable(configuration);
  _sharing = configuration.Sharing;
  if (!_sharing) engine::DebugLog("Analytics: the player does not share play data; nothing is queued or sent");
  if (_collector && _sharing) StartQueue();
  // This has to follow StartQueue: without a queue, Queue drops the events, which is also what
  // happens here when the player does not share or no collector is usable.
  for (const Pending& event : _pending) Queue(event);
  _pending.clear();
}

bool AnalyticsService::CollectorUsable(const Configuration& configuration) const {
  // An empty URL means uploads are turned off, so it is the one refusal that is not logged.
  if (configuration.CollectorUrl.empty()) return false;
  // The key itself is a secret of the build: it is checked and sent in a request header, never
  // written anywhere.
  if (!IsWellFormedKey(configuration.ApiKey)) {
    engine::DebugLog("Analytics: no valid API key in this build; events are not sent");
    return false;
  }
  if (const std::string refused = engine::HttpUrl::CheckSecure(configuration.CollectorUrl); !refused.empty()) {
    engine::DebugLog("Analytics: collector URL refused (" + refused + "); events are not sent");
    return false;
  }
  return true;
}

void AnalyticsService::StartQueue() {
  const std::filesystem::path folder = engine::Files::PersistentDataPath();
  _identity = std::make_unique<InstallIdentity>(folder);
  _queue = std::make_unique<AnalyticsQueue>(queuePath());
  // Loaded before the uploader is built, so events left in the file by an earlier run are already
  // at the front of the queue it is given.
  _queue->Load();
  AnalyticsUploader::Settings settings;
  settings.url = _configuration->CollectorUrl;
  settings.apiKey = _configuration->ApiKey;
  settings.format = _configuration->Format;
  settings.user = _configuration->User;
  settings.rejectedPath = folder / AnalyticsUploader::kRejectedFileName;
  _uploader = std::make_unique<AnalyticsUploader>(*_queue, settings);
  engine::DebugLog("Analytics: sending events to " + engine::HttpUrl::Origin(_configuration->CollectorUrl));
}

// Clear also deletes the file, so nothing already collected can be sent after the player opts out.
// Shutdown, by contrast, leaves the file for the next run.
void AnalyticsService::StopQueue() {
  _uploader.reset();  // cancels a batch in flight
  if (_queue) _queue->Clear();
  _queue.reset();  // its file thread ends once the file is gone
}

// Before activation this only sets the flag and, when turning off, empties the pending list;
// Activate then replaces the flag with the configuration's value.
void AnalyticsService::SetSharing(bool sharing) {
  if (sharing == _sharing) return;
  _sharing = sharing;
  if (!sharing) {
    // Read before StopQueue, which destroys the queue.
    const size_t dropped = _queue ? _queue->size() : 0;
    StopQueue();
    _pending.clear();
    engine::DebugLog("Analytics: sharing turned off; " + std::to_string(dropped) + " waiting event(s) dropped");
    return;
  }
  engine::DebugLog("Analytics: sharing turned on");
  if (_activated && _collector) StartQueue();
}

void AnalyticsService::ReportEvent(const std::string& eventName, const std::string& jsonParameters) {
  ReportEvent(eventName, jsonParameters, "{}");
}

void AnalyticsService::ReportEvent(const std::string& eventName, const std::string& jsonParameters,
                                   const std::string& jsonProps) {
  // The time is taken at the report, so an event that waits for activation still carries the
  // moment it happened.
  Pending event{eventName, jsonParameters, jsonProps, Timestamp()};
  if (_activated) {
    Queue(event);
  } else if (_sharing) {
    _pending.push_back(std::move(event));
  }
}

void AnalyticsService::Queue(const Pending& event) {
  // The one gate for unshared or unsendable events. It comes before NextSeq, so a discarded event
  // uses up no sequence number; the identity exists whenever the queue does.
  if (!_queue) return;
  nlohmann::json entry;
  entry["event"] = event.name;
  // Parameters that are not valid JSON are kept as a plain string: {"level":3} becomes an object,
  // while the text level 3 stays text. Props that do not parse are replaced by an empty object
  // instead.
  entry["parameters"] = ParsedOr(event.parameters, event.parameters);
  entry["props"] = ParsedOr(event.props, nlohmann::json::object());
  entry["time"] = event.time;
  entry["install_id"] = _identity->installId();
  entry["session_id"] = _sessionId;
  entry["seq"] = _identity->NextSeq();
  entry["event_id"] = InstallIdentity::RandomUuid();
  entry["app_version"] = loopstage::build::kVersion;
  entry["platform"] = Platform();
  entry["locale"] = Locale();
  // Called without an indent, dump gives a single line and escapes newlines inside strings, which
  // the queue's format of one object a line depends on.
  _queue->Append(entry.dump());
  _uploader->OnAppended();
}

void AnalyticsService::EndFrame() {
  if (_queue) _queue->ReportFailures();
  if (_uploader) _uploader->Update();
}

// The session's end is reported while the queue can still take events. Flush comes last, so the
// file also holds the changes the earlier steps made to the queue.
void AnalyticsService::OnQuit() {
  if (_activated) GameAnalytics::OnSessionEnd(SessionSeconds());
  if (_uploader) _uploader->Finish();
  if (_queue) _queue->Flush();
}

void AnalyticsService::Shutdown() {
  _uploader.reset();
  _queue.reset();
}

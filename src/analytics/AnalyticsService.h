#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsUploader.h"
#include "platform/core/Service.h"

class AnalyticsQueue;
class InstallIdentity;

namespace engine {
class Runtime;
}

// The analytics service client. Every reported event becomes one JSON line: its name, its JSON
// `parameters`, its fixed-key `props`, and the envelope (`install_id`, `session_id`, the
// per-install `seq`, `event_id`, `app_version`, `platform`, `locale`, `time`). When the build or
// the environment names a collector (with an API key) and the player shares play data, the lines
// go to a durable queue file in the data directory and the uploader sends them on in batches.
// Without a collector, or with sharing off, nothing is written: the events are only logged.
// Events reported before the activation wait in memory and are handled when it comes.
class AnalyticsService : public engine::Service {
 public:
  static constexpr const char* kQueueFileName = "analytics.jsonl";

  struct Configuration {
    explicit Configuration(std::string apiKey) : ApiKey(std::move(apiKey)) {}
    std::string ApiKey;
    // Counts the first activation as an update of an earlier installation.
    bool HandleFirstActivationAsUpdate = true;
    // Where the queued events are sent; empty: nowhere, and nothing is queued.
    std::string CollectorUrl;
    AnalyticsUploader::BodyFormat Format = AnalyticsUploader::BodyFormat::Lines;
    std::string User = "loopstage";  // the ClickHouse user of the ClickHouse format
    // The player's choice ("Share anonymous play data").
    bool Sharing = true;
  };

  AnalyticsService();
  ~AnalyticsService() override;

  // The client of the runtime, created on first use.
  static AnalyticsService& Of(engine::Runtime& runtime);
  static AnalyticsService& Get();

  void Activate(const Configuration& configuration);
  // An event of the game's original set: `parameters` as given, no props.
  void ReportEvent(const std::string& eventName, const std::string& jsonParameters);
  // An event with fixed-key props (a JSON object) beside its parameters.
  void ReportEvent(const std::string& eventName, const std::string& jsonParameters, const std::string& jsonProps);
  // The player turned sharing on or off. Off stops the uploads and drops every waiting event
  // (the queue file goes); on starts them again for the events that follow.
  void SetSharing(bool sharing);

  bool activated() const { return _activated; }
  bool sharing() const { return _sharing; }
  bool firstActivationAsUpdate() const { return _firstActivationAsUpdate; }
  std::filesystem::path queuePath() const;
  const std::string& sessionId() const { return _sessionId; }
  // Seconds since the activation, by the wall clock.
  double SessionSeconds() const;
  // True when the key has the form of five groups of 8-4-4-4-12 hexadecimal digits.
  static bool IsWellFormedKey(const std::string& key);

  // The queue while events are queued (null otherwise); the uploader likewise.
  AnalyticsQueue* queue() const { return _queue.get(); }
  AnalyticsUploader* uploader() const { return _uploader.get(); }

  void EndFrame() override;
  void OnQuit() override;
  void Shutdown() override;

 private:
  struct Pending {
    std::string name, parameters, props, time;
  };

  bool CollectorUsable(const Configuration& configuration) const;
  void StartQueue();
  void StopQueue();
  void Queue(const Pending& event);

  std::optional<Configuration> _configuration;
  std::unique_ptr<InstallIdentity> _identity;
  std::unique_ptr<AnalyticsQueue> _queue;
  std::unique_ptr<AnalyticsUploader> _uploader;
  bool _activated = false;
  bool _collector = false;  // the configuration names a usable collector
  bool _sharing = true;
  bool _firstActivationAsUpdate = true;
  std::string _sessionId;
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
  std::vector<Pending> _pending;
};

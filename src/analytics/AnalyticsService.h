#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Service.h"

class AnalyticsQueue;
class AnalyticsUploader;

namespace engine {
class Runtime;
}

// The analytics service client. Every reported event is appended, with its name, its JSON
// parameters and a timestamp, as one JSON object per line to a durable queue file in the data
// directory. When the build or the environment names a collector and the build has an API key,
// the uploader sends the queue on in batches. Events reported before the activation wait in
// memory and are written when the service is activated.
class AnalyticsService : public engine::Service {
 public:
  static constexpr const char* kQueueFileName = "analytics.jsonl";

  struct Configuration {
    explicit Configuration(std::string apiKey) : ApiKey(std::move(apiKey)) {}
    std::string ApiKey;
    // Counts the first activation as an update of an earlier installation.
    bool HandleFirstActivationAsUpdate = true;
    // Where the queued events are sent; empty: they stay in the queue.
    std::string CollectorUrl;
  };

  AnalyticsService();
  ~AnalyticsService() override;

  // The client of the runtime, created on first use.
  static AnalyticsService& Of(engine::Runtime& runtime);
  static AnalyticsService& Get();

  void Activate(const Configuration& configuration);
  void ReportEvent(const std::string& eventName, const std::string& jsonParameters);

  bool activated() const { return _activated; }
  bool firstActivationAsUpdate() const { return _firstActivationAsUpdate; }
  std::filesystem::path queuePath() const;
  // True when the key has the form of five groups of 8-4-4-4-12 hexadecimal digits.
  static bool IsWellFormedKey(const std::string& key);

  // The queue once activated (null before); the uploader when one sends (null otherwise).
  AnalyticsQueue* queue() const { return _queue.get(); }
  AnalyticsUploader* uploader() const { return _uploader.get(); }

  void EndFrame() override;
  void OnQuit() override;
  void Shutdown() override;

 private:
  void Append(const std::string& line);
  void StartUploader(const Configuration& configuration);

  std::unique_ptr<AnalyticsQueue> _queue;
  std::unique_ptr<AnalyticsUploader> _uploader;
  bool _activated = false;
  bool _firstActivationAsUpdate = true;
  std::vector<std::string> _pending;
};

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Service.h"

namespace engine {
class Runtime;
}

// The analytics service client. Every reported event is appended, with its name, its JSON
// parameters and a timestamp, as one JSON object per line to a durable queue file in the data
// directory, which a later uploader sends on. Events reported before the activation wait in
// memory and are written when the service is activated.
class AnalyticsService : public engine::Service {
 public:
  static constexpr const char* kQueueFileName = "analytics.jsonl";

  struct Configuration {
    explicit Configuration(std::string apiKey) : ApiKey(std::move(apiKey)) {}
    std::string ApiKey;
    // Counts the first activation as an update of an earlier installation.
    bool HandleFirstActivationAsUpdate = true;
  };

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

 private:
  void Append(const std::string& line);

  bool _activated = false;
  bool _firstActivationAsUpdate = true;
  std::vector<std::string> _pending;
};

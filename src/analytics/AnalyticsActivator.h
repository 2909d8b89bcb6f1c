#pragma once

#include <string>

// Activates the analytics service once at start-up, before the first scene is built, with the
// build's API key and collector settings, and the player's choice to share play data. Every
// launch counts as a first launch, never as an update. Each setting of the build can be
// replaced for one run by the environment variable of the same name, even with nothing (an
// empty URL or key turns uploads off).
class AnalyticsActivator {
 public:
  static constexpr const char* kUrlVariable = "LOOPSTAGE_ANALYTICS_URL";
  static constexpr const char* kKeyVariable = "LOOPSTAGE_ANALYTICS_API_KEY";
  static constexpr const char* kFormatVariable = "LOOPSTAGE_ANALYTICS_FORMAT";
  static constexpr const char* kUserVariable = "LOOPSTAGE_ANALYTICS_USER";

  // Reports the session's start and activates the service.
  static void Activate(bool sharing);
  // The collector URL: LOOPSTAGE_ANALYTICS_URL when it is set, else the build's setting.
  static std::string CollectorUrl();

 private:
  static std::string Setting(const char* variable, const char* built);
};

#pragma once

#include <string>

// Activates the analytics service once at start-up, before the first scene is built, with the
// build's API key and collector URL. Every launch counts as a first launch, never as an update.
class AnalyticsActivator {
 public:
  static constexpr const char* kUrlVariable = "LOOPSTAGE_ANALYTICS_URL";

  static void Activate();
  // The collector URL: the environment variable LOOPSTAGE_ANALYTICS_URL when it is set (even to
  // nothing, which turns uploads off), else the build's setting of the same name.
  static std::string CollectorUrl();
};

/*
 * Looks each setting up in the environment and then in the build's constants, and hands the
 * collected configuration to the service. The service ignores a second activation, so the settings
 * of the first call hold for the whole run.
 */
#include "analytics/AnalyticsActivator.h"

#include <loopstage/BuildConfig.h>

#include <cstdlib>

#include "analytics/AnalyticsService.h"
#include "analytics/GameAnalytics.h"
#include "platform/core/Log.h"

void AnalyticsActivator::Activate(bool sharing) {
  AnalyticsService::Configuration configuration(Setting(kKeyVariable, loopstage::build::kAnalyticsApiKey));
  configuration.HandleFirstActivationAsUpdate = false;
  configuration.CollectorUrl = CollectorUrl();
  const std::string format = Setting(kFormatVariable, loopstage::build::kAnalyticsFormat);
  // An empty format and "lines" both leave the configuration's default format in place; any other
  // unknown name does the same but is logged, so a typing error does not stop the start-up.
  if (format == "clickhouse") {
    configuration.Format = AnalyticsUploader::BodyFormat::ClickHouse;
  } else if (format != "lines" && !format.empty()) {
    engine::DebugLog("Analytics: unknown upload format '" + format + "'; sending the lines as they are");
  }
  configuration.User = Setting(kUserVariable, loopstage::build::kAnalyticsUser);
  configuration.Sharing = sharing;
  // Reported first, so it leads the session's events once the service takes them.
  GameAnalytics::OnSessionStart();
  AnalyticsService::Get().Activate(configuration);
}

std::string AnalyticsActivator::CollectorUrl() { return Setting(kUrlVariable, loopstage::build::kAnalyticsUrl); }

std::string AnalyticsActivator::Setting(const char* variable, const char* built) {
  if (const char* value = std::getenv(variable)) return value;
  return built;
}

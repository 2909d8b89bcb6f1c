/*
 * Builds the service configuration from build constants and the environment, then hands it to the
 * runtime's analytics service, which ignores any activation after the first.
 */
#include "analytics/AnalyticsActivator.h"

#include <loopstage/BuildConfig.h>

#include <cstdlib>

#include "analytics/AnalyticsService.h"

void AnalyticsActivator::Activate() {
  AnalyticsService::Configuration configuration(loopstage::build::kAnalyticsApiKey);
  configuration.HandleFirstActivationAsUpdate = false;
  configuration.CollectorUrl = CollectorUrl();
  AnalyticsService::Get().Activate(configuration);
}

std::string AnalyticsActivator::CollectorUrl() {
  if (const char* url = std::getenv(kUrlVariable)) return url;
  return loopstage::build::kAnalyticsUrl;
}

#include "analytics/AnalyticsActivator.h"

#include <loopstage/BuildConfig.h>

#include "analytics/AnalyticsService.h"

void AnalyticsActivator::Activate() {
  AnalyticsService::Configuration configuration(loopstage::build::kAnalyticsApiKey);
  configuration.HandleFirstActivationAsUpdate = false;
  AnalyticsService::Get().Activate(configuration);
}

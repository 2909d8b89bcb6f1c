#pragma once

// Activates the analytics service once at start-up, before the first scene is built, with the
// build's API key. Every launch counts as a first launch, never as an update.
class AnalyticsActivator {
 public:
  static void Activate();
};

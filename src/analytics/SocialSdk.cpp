/*
 * Completes initialisations later than they are asked for: Init only queues the callback, and
 * EarlyUpdate settles the state before it runs the queue, so callbacks can query the result.
 */
#include "analytics/SocialSdk.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

SocialSdk& SocialSdk::Of(engine::Runtime& runtime) {
  if (auto* sdk = runtime.GetService<SocialSdk>()) return *sdk;
  return runtime.AddService(std::make_unique<SocialSdk>());
}

SocialSdk& SocialSdk::Get() { return Of(engine::Runtime::Get()); }

void SocialSdk::Init(InitDelegate onInitComplete) { _pendingCallbacks.push_back(std::move(onInitComplete)); }

void SocialSdk::ActivateApp() {
  ++_activations;
  engine::DebugLog("Social SDK: app activation " + std::to_string(_activations));
}

void SocialSdk::EarlyUpdate() {
  if (_pendingCallbacks.empty()) return;
  if (_available) _initialized = true;
  std::vector<InitDelegate> callbacks;
  // Swapping first lets a callback call Init again: the new request waits for the next EarlyUpdate
  // instead of changing the list being walked.
  callbacks.swap(_pendingCallbacks);
  for (auto& callback : callbacks) {
    if (callback) callback();
  }
}

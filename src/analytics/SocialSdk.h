#pragma once

#include <functional>
#include <vector>

#include "platform/core/Service.h"

namespace engine {
class Runtime;
}

// The social platform SDK as the game sees it: an is-initialised query, an initialisation that
// completes in a later frame and calls back, and the report of an app activation. On this
// platform the SDK is local: activations are counted and written to the debug log.
class SocialSdk : public engine::Service {
 public:
  using InitDelegate = std::function<void()>;

  static SocialSdk& Of(engine::Runtime& runtime);
  static SocialSdk& Get();

  bool IsInitialized() const { return _initialized; }
  // Starts the initialisation; it completes at the start of the next frame and then calls back.
  void Init(InitDelegate onInitComplete);
  void ActivateApp();

  // Whether the platform offers the SDK at all; without it every initialisation fails.
  void SetAvailable(bool available) { _available = available; }
  int activationCount() const { return _activations; }

  void EarlyUpdate() override;

 private:
  bool _available = true;
  bool _initialized = false;
  int _activations = 0;
  std::vector<InitDelegate> _pendingCallbacks;
};

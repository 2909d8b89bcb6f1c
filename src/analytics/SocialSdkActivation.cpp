/*
 * Reports an activation at once when the SDK is ready, else asks for initialisation and reports
 * from its callback. Requests made before that completes each queue their own callback, so each is
 * counted.
 */
#include "analytics/SocialSdkActivation.h"

#include "analytics/SocialSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

void SocialSdkActivation::Start() { Activate(); }

void SocialSdkActivation::OnApplicationFocus(bool focused) {
  if (focused) Activate();
}

void SocialSdkActivation::Activate() {
  SocialSdk& sdk = SocialSdk::Get();
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The SDK may call back after this component is gone; the reference tells.
  engine::Ref<SocialSdkActivation> self(this);
  sdk.Init([self] {
    if (SocialSdkActivation* activation = self.get()) activation->InitCallback();
  });
}

void SocialSdkActivation::InitCallback() {
  SocialSdk& sdk = SocialSdk::Get();
  // A callback does not mean success: EarlyUpdate also calls back when the SDK is unavailable.
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
  } else {
    engine::DebugLog("Failed to initialize the social SDK");
  }
}
